#include <gtest/gtest.h>

#include <algorithm>

#include "exact/ExactMoves.h"
#include "model/DeskFixture.h"

// What the search lists after a foundation top comes down: the card stays
// down for the moves that want it, but is not sent straight back home.

namespace {
const std::vector<std::string> EightsHome = {SuitRun(0, 8), SuitRun(1, 8), SuitRun(2, 8), SuitRun(3, 8)};

// The black 9 of suit 0 tops pile 5, so the red 8 of suit 2 can come down onto it.
DeskData NineOpenDesk() {
    return DeskFrom({"#51 36", "#50 37", "38", "39", "#40 34", "#41 32", "#49 #48 44"}, "33", EightsHome,
                    "35 42 43 45 46 47");
}

bool ListsHomeFrom(const ExactMoves& rules, const ExactDesk& desk, const SearchFocus& focus, int pile) {
    std::vector<SearchMove> moves;
    rules.List(desk, focus, {}, 0, moves);
    return std::any_of(moves.begin(), moves.end(),
                       [pile](const SearchMove& m) { return m.from == pile && m.to == ExactDesk::ToFoundation; });
}
}  // namespace

TEST(ExactMoves, ACardBroughtDownIsNotSentStraightBackHome) {
    ExactDesk desk;
    ASSERT_EQ(ExactDesk::FromDesk(NineOpenDesk(), -1, desk), "");
    const ExactMoves rules(true);
    const SearchMove down{static_cast<std::int8_t>(Location::FirstFoundation + 2), 0, 5, 0, 0};
    const SearchFocus focus = ExactMoves::FocusAfter({}, down);
    std::vector<CompactMove> steps;
    rules.Apply(desk, down, steps);
    ASSERT_EQ(desk.Top(5), 30);
    EXPECT_FALSE(ListsHomeFrom(rules, desk, focus, 5));
    // Met any other way, the card may go home as a pile top.
    EXPECT_TRUE(ListsHomeFrom(rules, desk, {}, 5));
}
