/*
 * Makes test desks repeatably from a number. Some come from random play, either from a shuffled
 * deal or after part of a recorded winning line; others are built directly by choosing the cards
 * home and dealing the rest around them. Every choice is drawn from one Dice seeded by the caller,
 * so adding, dropping or reordering a draw changes the desks that existing seeds give. Nth spreads
 * the numbers over the kinds and the two draw modes.
 */
#include "exact/ReferencePositions.h"

#include <algorithm>
#include <random>
#include <vector>

#include "exact/CardsInReach.h"
#include "model/CardId.h"
#include "model/GamePlayTool.h"
#include "model/StockRules.h"

// Index: 1. random play  2. the three kinds

namespace {
// --- 1. Random play ----------------------------------------------------------------------------

class Dice {
public:
    explicit Dice(std::uint64_t seed) : engine_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // The engine's sequence is fixed by the C++ standard and a plain remainder is the same
    // everywhere, whereas the standard distributions may differ between libraries. For n of 1 or
    // less nothing is drawn.
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    // The list must not be empty; the callers test that first.
    template <class T> const T& Pick(const std::vector<T>& items) { return items[static_cast<size_t>(Below(static_cast<int>(items.size())))]; }
    template <class T> void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(Below(i + 1))]);
    }

private:
    std::mt19937_64 engine_;
};

int FaceDown(const DeskData& desk) {
    int down = 0;
    for (const PileRef& pile : desk.Piles)
        for (const CardRef& card : pile->_list) down += card->status == cardStatus::unshowedInPlie;
    return down;
}

int Talon(const DeskData& desk) { return static_cast<int>(desk.Waste.size() + desk.Stock.size()); }

// Every move a tap offers: each face-up pile card, the waste top and each foundation top.
std::vector<MoveData> TapMoves(const DeskData& desk) {
    std::vector<MoveData> moves;
    ForEachCardInReach(desk, [&](const CardData& card) {
        for (const MoveData& move : GamePlayTool::findMoveClick(card, desk)) moves.push_back(move);
    });
    return moves;
}

// Progress is a move to a foundation, a card leaving the waste, or a pile move that uncovers a
// face-down card. Moving a run between piles without uncovering one does not count.
bool Progresses(const DeskData& desk, const MoveData& move) {
    if (Location::IsFoundation(move.to.LocationCode) || move.from.LocationCode == Location::Waste) return true;
    const CardData* beneath = desk.CardAt(move.from.LocationCode, move.from.index - 1);
    return Location::IsPile(move.from.LocationCode) && beneath && beneath->status == cardStatus::unshowedInPlie;
}

// Both card counts must be met at once to stop. Neither can fall below 0, so a target of -1 is
// never met and the steps decide.
struct PlayTarget {
    int faceDown;  // stop at this many cards face down or fewer
    int talon;     // and this many in stock and waste or fewer
    int steps;     // or after this many steps
    int downPercent;  // how often a foundation top may come back down
};

// Plays on until the target is met or no move is left.
void PlayRandomly(DeskData& desk, bool drawOne, const PlayTarget& target, Dice& dice) {
    for (int step = 0; step < target.steps; ++step) {
        if (FaceDown(desk) <= target.faceDown && Talon(desk) <= target.talon) return;
        std::vector<MoveData> moves = TapMoves(desk);
        std::vector<MoveData> forward;
        for (const MoveData& move : moves)
            if (Progresses(desk, move)) forward.push_back(move);
        if (!dice.Chance(target.downPercent))
            std::erase_if(moves, [](const MoveData& m) { return Location::IsFoundation(m.from.LocationCode); });
        const bool press = StockRules::Press(desk.Stock.size(), desk.Waste.size(), drawOne, false, 0) != StockPress::Blocked;
        const int roll = dice.Below(100);
        // One roll shares out the choice. With everything possible, 0 to 54 plays a progressing
        // move, 55 to 79 presses the stock and 80 to 99 plays any tap move. With no progressing
        // move the press takes 0 to 79, and it takes every roll when no tap move is left either.
        if (!forward.empty() && roll < 55) {
            const MoveData& move = dice.Pick(forward);
            GamePlayTool::ApplyMove(desk, move.from, move.to);
        } else if (press && (roll < 80 || moves.empty())) {
            GamePlayTool::RollStock(desk, drawOne);
        } else if (!moves.empty()) {
            const MoveData& move = dice.Pick(moves);
            GamePlayTool::ApplyMove(desk, move.from, move.to);
        } else {
            return;
        }
    }
}

// --- 2. The three kinds ------------------------------------------------------------------------

std::vector<int> Shuffled(Dice& dice) {
    std::vector<int> code(52);
    for (int i = 0; i < 52; ++i) code[static_cast<size_t>(i)] = i;
    dice.Shuffle(code);
    return code;
}

// The index is the list's size before the card goes in, so cards must be pushed bottom first for
// each index to match its place.
void Push(std::vector<CardRef>& list, int card, cardStatus status, int code) {
    list.push_back(std::make_shared<CardData>(card, status, code, static_cast<int>(list.size())));
}

// Face-down cards, then a run, each pile (the runs given stay as they are
// and get face-down cards only); what is left goes face down under piles.
void DealPiles(DeskData& desk, std::vector<int>& pool, Dice& dice, std::vector<std::vector<int>> runs = std::vector<std::vector<int>>(7)) {
    // Limits the spreading of the leftover cards below; six is also the most a Klondike deal puts
    // face down in one pile.
    constexpr int MaxFaceDown = 6;
    std::vector<int> down(7, 0);
    std::vector<std::vector<int>> under(7);
    for (int p = 0; p < 7 && !pool.empty(); ++p) {
        const bool given = !runs[static_cast<size_t>(p)].empty();
        if (!given && dice.Chance(15)) continue;  // an empty pile
        // Stops while one card is still in the pool, so a pile without a given run always has a
        // card to start one.
        for (int d = dice.Below(3); d > 0 && pool.size() > 1; --d, ++down[static_cast<size_t>(p)]) {
            under[static_cast<size_t>(p)].push_back(pool.back());
            pool.pop_back();
        }
        if (given) continue;
        runs[static_cast<size_t>(p)].push_back(pool.back());
        pool.pop_back();
        while (dice.Chance(55)) {
            const int top = runs[static_cast<size_t>(p)].back();
            // The pool is shuffled, so taking the first card that fits is still a random choice
            // between the two suits that could lie there.
            auto next = std::find_if(pool.begin(), pool.end(), [top](int c) { return CardId::LiesOn(c, top); });
            if (next == pool.end()) break;
            runs[static_cast<size_t>(p)].push_back(*next);
            pool.erase(next);
        }
    }
    for (const int card : pool) {
        std::vector<int> open;
        // Only piles with a run are open, so a card put under one never ends up as a face-down
        // top.
        for (int p = 0; p < 7; ++p)
            if (!runs[static_cast<size_t>(p)].empty() && down[static_cast<size_t>(p)] < MaxFaceDown) open.push_back(p);
        if (open.empty()) {  // every pile empty: the card starts one
            runs[0].push_back(card);
            continue;
        }
        const int p = dice.Pick(open);
        under[static_cast<size_t>(p)].push_back(card);
        ++down[static_cast<size_t>(p)];
    }
    pool.clear();
    for (int p = 0; p < 7; ++p) {
        auto& pile = desk.Piles[static_cast<size_t>(p)]->_list;
        // The face-down cards go in before the run, which keeps them at the bottom of the pile.
        for (const int card : under[static_cast<size_t>(p)]) Push(pile, card, cardStatus::unshowedInPlie, p);
        const auto& run = runs[static_cast<size_t>(p)];
        for (size_t i = 0; i < run.size(); ++i)
            Push(pile, run[i], i + 1 == run.size() ? cardStatus::topOfPile : cardStatus::showedInPlieButNotTop, p);
    }
}
// A desk with home[suit] cards of each suit home, the planted runs on their
// piles, and every other card in the talon (none in two of five desks, so
// that runs moved between piles decide more of them) or on the piles.
DeskData DealAround(const int home[4], const std::vector<std::vector<int>>& planted, Dice& dice) {
    DeskData desk;
    desk.Makenew();
    std::vector<int> pool;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < home[suit]; ++rank)
            Push(desk.Foundations[static_cast<size_t>(suit)]->_list, rank * 4 + suit, cardStatus::inFoundation,
                 Location::FirstFoundation + suit);
        for (int rank = home[suit]; rank < 13; ++rank) {
            const int card = rank * 4 + suit;
            // Planted cards stay out of the pool, or they would be dealt twice. They must also
            // rank at or above home[suit], since the cards below that have just gone home.
            const bool onPile = std::any_of(planted.begin(), planted.end(), [card](const std::vector<int>& run) {
                return std::find(run.begin(), run.end(), card) != run.end();
            });
            if (!onPile) pool.push_back(card);
        }
    }
    dice.Shuffle(pool);
    const int left = static_cast<int>(pool.size());
    // Below leaves out its bound, so the talon holds at most 8 cards and never more than half of
    // those left: 22 left allow 0 to 8, 8 left allow 0 to 4.
    const int talon = dice.Chance(40) ? 0 : dice.Below(std::min(9, left / 2 + 1));
    const int waste = dice.Below(talon + 1);
    for (int k = 0; k < talon; ++k) {
        if (k < waste) Push(desk.Waste, pool.back(), cardStatus::inWaste, Location::Waste);
        else Push(desk.Stock, pool.back(), cardStatus::inStock, Location::Stock);
        pool.pop_back();
    }
    DealPiles(desk, pool, dice, planted);
    return desk;
}
}  // namespace

DeskData ReferencePositions::FromPlay(std::uint64_t seed, bool drawOne) {
    Dice dice(seed);
    DeskData desk = GamePlayTool::MakeDeskData(Shuffled(dice));
    // Plays until at most 0 to 4 cards are face down and at most 0 to 7 are in the talon, or for
    // 600 steps. The braces fix the order of the two draws, left to right.
    PlayRandomly(desk, drawOne, {dice.Below(5), dice.Below(8), 600, 10}, dice);
    return desk;
}

DeskData ReferencePositions::Endgame(std::uint64_t seed) {
    Dice dice(seed);
    int home[4];
    int left = 0;
    do {
        left = 0;
        // Each suit gets 0 to 13 cards home and left sums the others: 13, 10, 9 and 8 home leave 0
        // + 3 + 4 + 5 = 12. The draw is repeated until 8 to 22 cards are left.
        for (int& count : home) left += 13 - (count = dice.Below(14));
    } while (left < 8 || left > 22);
    return DealAround(home, std::vector<std::vector<int>>(7), dice);
}

// X and its twin X2 (same rank and colour), Y and its twin Y2 one rank down
// in the other colour, Z two down in X's colour: piles [X Y2], [X2], [Y Z].
DeskData ReferencePositions::TwoRunsToMove(std::uint64_t seed) {
    Dice dice(seed);
    // Ranks 7 to 11 are the 8 up to the queen, so X is never a king and can't simply move to an
    // empty pile.
    const int rank = 7 + dice.Below(5);
    const int colour = 2 * dice.Below(2), other = 2 - colour;
    const int flip = dice.Below(2), flipY = dice.Below(2);
    // The two suits of a colour are neighbouring numbers, so the flip picks one and its twin gets
    // the other. With rank 7, colour 0, flip 1 and flipY 0, X is 29, X2 28, Y 26, Y2 27 and Z 20
    // or 21. X2 can then take either Y2 or the run from Y, while X is free only after Y2 has left.
    const int x = rank * 4 + colour + flip, x2 = rank * 4 + colour + 1 - flip;
    const int y = (rank - 1) * 4 + other + flipY, y2 = (rank - 1) * 4 + other + 1 - flipY;
    const int z = (rank - 2) * 4 + colour + dice.Below(2);
    std::vector<int> piles = {0, 1, 2, 3, 4, 5, 6};
    dice.Shuffle(piles);
    std::vector<std::vector<int>> planted(7);
    planted[static_cast<size_t>(piles[0])] = {x, y2};
    planted[static_cast<size_t>(piles[1])] = {x2};
    planted[static_cast<size_t>(piles[2])] = {y, z};
    int home[4];
    for (int suit = 0; suit < 4; ++suit) {
        int lowest = 13;
        for (const int card : {x, x2, y, y2, z})
            if ((card & 3) == suit) lowest = std::min(lowest, card >> 2);
        // Each suit's foundation stops at or up to two cards below its lowest planted card, so no
        // planted card is also home. If 29, of rank 7, is the lowest of suit 1, that suit has 5, 6
        // or 7 cards home.
        home[suit] = std::max(0, lowest - dice.Below(3));
    }
    return DealAround(home, planted, dice);
}

DeskData ReferencePositions::FromLine(const GamePlayLvData& deal, bool drawOne, std::uint64_t seed) {
    Dice dice(seed);
    DeskData desk = GamePlayTool::MakeDeskData(deal.DeskCode);
    const int length = static_cast<int>(deal.WinMove.size());
    // Plays at least half of the line, rounded down, but never its last step: a line of 10 gives 5
    // to 9 steps.
    const int played = length / 2 + dice.Below(length - length / 2);
    for (int k = 0; k < played; ++k) {
        const MoveData& move = deal.WinMove[static_cast<size_t>(k)];
        const CardData* card = desk.CardAt(move.from.LocationCode, move.from.index);
        if (!move.IsStockTurn() && !(card && *card == move.from)) break;  // a line of the other draw
        if (move.IsStockTurn()) GamePlayTool::RollStock(desk, drawOne);
        else GamePlayTool::ApplyMove(desk, move.from, move.to);
    }
    // The two -1 targets are never met, so this adds up to 8 random steps that lead off the
    // recorded line.
    PlayRandomly(desk, drawOne, {-1, -1, dice.Below(9), 40}, dice);
    return desk;
}

DeskData ReferencePositions::Nth(std::uint64_t k, const std::vector<GamePlayLvData>& drawOneDeals,
                                 const std::vector<GamePlayLvData>& drawThreeDeals) {
    // The draw mode changes every three numbers, so each of the three kinds below meets both
    // modes.
    const bool drawOne = k / 3 % 2 == 0;
    // Tested first, so it takes every fourth number from the kinds below: 3 would otherwise be
    // random play and 7 an endgame.
    if (k % 4 == 3) return TwoRunsToMove(k);
    if (k % 3 == 0) return FromPlay(k, drawOne);
    if (k % 3 == 1) return Endgame(k);
    const std::vector<GamePlayLvData>& deals = drawOne ? drawOneDeals : drawThreeDeals;
    // Numbers 2 and 5 both take deal 0, one from each list, and 8 moves on to deal 1; past the end
    // the deals start again. The list in use must not be empty, as its size is the divisor.
    return FromLine(deals[k / 6 % deals.size()], drawOne, k);
}
