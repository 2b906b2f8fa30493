// The rules of a drag's drop and of a press on the stock.

#include <gtest/gtest.h>

#include <optional>

#include "DeskFixture.h"
#include "model/GamePlayTool.h"
#include "model/StockRules.h"

namespace {
// One drag: the desk, the ID of the dragged card, where it is dropped and where it should land.
// The desk is built within the row, so no case can disturb another.
struct DropCase {
    const char* name;
    DeskData desk;
    int card;
    // Holds either a card ID with -1 behind it, or -1 followed by the location code of an empty
    // place. {21, -1} means onto card 21, and {-1, 9} means onto the third foundation.
    DropTarget target;
    std::optional<std::pair<int, int>> to;  // (LocationCode, index) of the move, or refused
};

// Reduces a move to the place and index it ends at, so that a refused drop and an accepted one can
// be compared with the table in the same way.
std::optional<std::pair<int, int>> Landing(const std::optional<MoveData>& move) {
    if (!move) return std::nullopt;
    return std::pair{move->to.LocationCode, move->to.index};
}
}  // namespace

TEST(DropRules, TargetsTakeWhatTheTouchInputAllows) {
    using P = std::pair<int, int>;
    // Rank is ID / 4 with the ace as 0, and suit is ID % 4. Card 21 is rank 5 of suit 1 and takes
    // 18, rank 4 of suit 2, but not 16, rank 4 of suit 0, because suits 0 and 1 share a colour.
    // The expected index is the one the card gets on arrival, so {7, 1} is the second card of the
    // first foundation.
    const DropCase cases[] = {
        {"next of suit on a foundation card", DeskFrom({"21 4"}, "", {"0"}), 4, {0, -1}, P{7, 1}},
        {"other suit on a foundation card", DeskFrom({"21 5"}, "", {"0"}), 5, {0, -1}, std::nullopt},
        {"run on a foundation card", DeskFrom({"8 7"}, "", {"0 4"}), 8, {4, -1}, std::nullopt},
        {"foundation card to the next foundation card", DeskFrom({}, "", {"0 4", "1 5"}), 4, {5, -1}, std::nullopt},
        {"lower other colour on a pile top", DeskFrom({"21", "18"}), 18, {21, -1}, P{0, 1}},
        {"run of lower other colour on a pile top", DeskFrom({"21", "#3 18 13"}), 18, {21, -1}, P{0, 1}},
        {"same colour on a pile top", DeskFrom({"21", "16"}), 16, {21, -1}, std::nullopt},
        {"onto a covered pile card", DeskFrom({"21 14", "18"}), 18, {21, -1}, std::nullopt},
        {"onto the waste", DeskFrom({"18"}, "21"), 18, {21, -1}, std::nullopt},
        {"waste top on a pile", DeskFrom({"21"}, "30 31 32 18"), 18, {21, -1}, P{0, 1}},
        {"foundation card back on a pile", DeskFrom({"21"}, "", {"2 6 10 14 18"}), 18, {21, -1}, P{0, 1}},
        {"ace on any empty foundation", DeskFrom({"21 2"}), 2, {-1, 9}, P{9, 0}},
        {"ace from a foundation to another", DeskFrom({}, "", {"2"}), 2, {-1, 10}, P{10, 0}},
        {"ace carrying a card to a foundation", DeskFrom({"#9 1 10"}), 1, {-1, 7}, std::nullopt},
        {"two on an empty foundation", DeskFrom({"21 6"}), 6, {-1, 9}, std::nullopt},
        {"ace on a foundation that has cards", DeskFrom({"2"}, "", {"0"}), 2, {-1, 7}, std::nullopt},
        {"king with its run on an empty pile", DeskFrom({"#5 48 45"}), 48, {-1, 4}, P{4, 0}},
        {"king from the waste on an empty pile", DeskFrom({"5"}, "49"), 49, {-1, 2}, P{2, 0}},
        {"king from a foundation on an empty pile", DeskFrom({"6"}, "", {SuitRun(1, 13)}), 49, {-1, 3}, P{3, 0}},
        {"king on a pile that has cards", DeskFrom({"#5 48", "9"}), 48, {-1, 1}, std::nullopt},
        {"queen on an empty pile", DeskFrom({"#5 44"}), 44, {-1, 4}, std::nullopt},
        {"a face-down card", DeskFrom({"21", "#18 4"}), 18, {21, -1}, std::nullopt},
        {"onto the stock's place", DeskFrom({"48"}), 48, {-1, 12}, std::nullopt},
    };
    for (const DropCase& c : cases) {
        const CardData* from = c.desk.Find(c.card);
        // A missing card means the row itself is wrong. It has to stop here, since the pointer is
        // dereferenced next.
        ASSERT_NE(from, nullptr) << c.name;
        // Two empty optionals compare equal, so a refusal that was expected passes, while a move
        // where none was expected fails.
        EXPECT_EQ(Landing(GamePlayTool::findMoveDrop(*from, c.target, c.desk)), c.to) << c.name;
    }
}

TEST(StockRules, WhatAPressDoesByDrawModeAndPlayStyle) {
    // The first row has a high recycle count in Vegas draw one and still turns, so the limits
    // matter only once the stock is empty. After that the waste must hold more than one turn's
    // cards: 1 is blocked and 2 recycles in draw one, 3 is blocked and 4 recycles in draw three.
    struct Case { std::size_t stock, waste; bool drawOne, vegas; int recycles; StockPress press; } cases[] = {
        {1, 0, true, true, 5, StockPress::Turn},
        {0, 1, true, false, 0, StockPress::Blocked},    // the one card would come straight back
        {0, 2, true, false, 9, StockPress::Recycle},
        {0, 3, false, false, 0, StockPress::Blocked},   // one turn of three brings them all back
        {0, 4, false, false, 3, StockPress::Recycle},
        {0, 9, true, true, 0, StockPress::Blocked},     // Vegas draw one never recycles
        {0, 9, false, true, 1, StockPress::Recycle},
        {0, 9, false, true, 2, StockPress::Blocked},    // Vegas draw three recycles twice
        {0, 0, false, false, 0, StockPress::Blocked},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StockRules::Press(c.stock, c.waste, c.drawOne, c.vegas, c.recycles), c.press)
            << c.stock << " " << c.waste << " " << c.drawOne << c.vegas << " " << c.recycles;
}

TEST(StockRules, RecyclesCostByDrawModeAndPlayStyle) {
    // Standard draw one pays 25 points each time and leaves the count alone, so 7 stays 7. Draw
    // three counts up for free from 0 to 3, then pays at 3 and returns to 0. Vegas draw three
    // costs nothing but goes on counting.
    struct Case { bool drawOne, vegas; int recycles, points, after; } cases[] = {
        {true, false, 0, -25, 0},
        {true, false, 7, -25, 7},
        {false, false, 0, 0, 1},
        {false, false, 2, 0, 3},
        {false, false, 3, -25, 0},  // every fourth costs, and the count starts again
        {false, true, 1, 0, 2},
    };
    for (const auto& c : cases) {
        // The result carries the new count besides the points. The caller has to keep it, because
        // Press takes that count to decide whether a further recycle is allowed.
        const RecycleCost cost = StockRules::Recycle(c.drawOne, c.vegas, c.recycles);
        EXPECT_EQ(cost.points, c.points) << c.drawOne << c.vegas << " " << c.recycles;
        EXPECT_EQ(cost.recycles, c.after) << c.drawOne << c.vegas << " " << c.recycles;
    }
}
