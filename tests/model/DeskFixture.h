#pragma once
// Desks written as short literals for the rules tests.
//
//   DeskFrom({"#1 2", "", "48"}, "7 11", {"0 4"}, "30 31")
//
// Each pile is a list of card IDs bottom first; '#' marks a face-down card.
// Piles and foundations not given are empty. Statuses, location codes and
// indices follow the desk invariants.

#include <sstream>
#include <string>
#include <vector>

#include "base/JsonRecord.h"
#include "model/DeskData.h"

inline std::vector<std::string> Tokens(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

inline DeskData DeskFrom(const std::vector<std::string>& piles, const std::string& waste = "",
                         const std::vector<std::string>& foundations = {}, const std::string& stock = "") {
    DeskData desk;
    desk.Makenew();
    for (size_t p = 0; p < piles.size(); ++p) {
        auto tokens = Tokens(piles[p]);
        for (size_t i = 0; i < tokens.size(); ++i) {
            bool down = tokens[i][0] == '#';
            int id = std::stoi(down ? tokens[i].substr(1) : tokens[i]);
            auto status = down ? cardStatus::unshowedInPlie
                               : (i + 1 == tokens.size() ? cardStatus::topOfPile : cardStatus::showedInPlieButNotTop);
            desk.Piles[p]->_list.push_back(std::make_shared<CardData>(id, status, int(p), int(i)));
        }
    }
    auto fill = [](std::vector<CardRef>& list, const std::string& text, cardStatus status, int code) {
        for (auto& t : Tokens(text))
            list.push_back(std::make_shared<CardData>(std::stoi(t), status, code, int(list.size())));
    };
    for (size_t f = 0; f < foundations.size(); ++f)
        fill(desk.Foundations[f]->_list, foundations[f], cardStatus::inFoundation, 7 + int(f));
    fill(desk.Waste, waste, cardStatus::inWaste, 11);
    fill(desk.Stock, stock, cardStatus::inStock, 12);
    return desk;
}

// A foundation holding the ace up to (not including) rank `upTo` of one suit, as text.
inline std::string SuitRun(int suit, int upTo) {
    std::string s;
    for (int r = 0; r < upTo; ++r) s += std::to_string(r * 4 + suit) + " ";
    return s;
}
