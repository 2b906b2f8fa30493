#include "app/SaveOnChange.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {
CardRef Card(int id, cardStatus status) { return std::make_shared<CardData>(id, status); }

// Pile 0: a face-down 5 under a face-up 9; pile 1: a face-up 8; one card in the stock.
CurrentGameState SmallGame() {
    CurrentGameState game;
    game.deskData.Makenew();
    game.deskData.Piles[0]->_list = {Card(5, cardStatus::unshowedInPlie), Card(9, cardStatus::topOfPile)};
    game.deskData.Piles[1]->_list = {Card(8, cardStatus::topOfPile)};
    game.deskData.Stock = {Card(30, cardStatus::inStock)};
    return game;
}

struct Change {
    std::string what;
    std::function<void(CurrentGameState&)> apply;
};
}  // namespace

TEST(SaveOnChange, TheFirstLookAndNothingElseAsksForASave) {
    SaveOnChange saves;
    CurrentGameState game = SmallGame();
    EXPECT_TRUE(saves.Changed(game));
    EXPECT_FALSE(saves.Changed(game));
    game.PlayTime += 5;  // the clock alone is saved on pause, not each second
    EXPECT_FALSE(saves.Changed(game));
}

// Each change alone asks for one save; the moves counter may still be the same
// (a move counts before its cards land, or after).
TEST(SaveOnChange, EachChangeOfTheGameAsksForOneSave) {
    const std::vector<Change> changes = {
        {"a card moves to another pile", [](CurrentGameState& g) {
             g.deskData.Piles[1]->_list.push_back(g.deskData.Piles[0]->_list.back());
             g.deskData.Piles[0]->_list.pop_back();
         }},
        {"a card turns face up", [](CurrentGameState& g) { g.deskData.Piles[0]->_list[0]->status = cardStatus::showedInPlieButNotTop; }},
        {"the stock turns", [](CurrentGameState& g) {
             g.deskData.Waste.push_back(g.deskData.Stock.back());
             g.deskData.Stock.pop_back();
         }},
        {"a move is counted", [](CurrentGameState& g) { g.Step += 1; }},
        {"an undo step is kept", [](CurrentGameState& g) { g.deskDatahistory.emplace_back(); }},
        {"another deal", [](CurrentGameState& g) { g.currentDeskIndex += 1; }},
        {"the game is done", [](CurrentGameState& g) { g.isDone = true; }},
    };
    for (const Change& change : changes) {
        SaveOnChange saves;
        CurrentGameState game = SmallGame();
        saves.Changed(game);
        change.apply(game);
        EXPECT_TRUE(saves.Changed(game)) << change.what;
        EXPECT_FALSE(saves.Changed(game)) << change.what << ", asked again";
    }
}
