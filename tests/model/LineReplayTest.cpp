// Replaying a line: the shipped catalogues' lines win their deals, lines a
// player could make by dragging are legal, forged lines are refused, and the
// tally matches the scoring rules counted independently.

#include <gtest/gtest.h>

#include "model/CatalogueFile.h"
#include "model/GamePlayTool.h"
#include "model/LineReplay.h"

namespace {
using Strictness = LineReplay::Strictness;

// The two function-local statics are each filled once, on the first call of either kind, so every
// test shares the same parsed entries and the returned reference stays valid for the rest of the
// run.
const GamePlayLvDatas& Shipped(bool drawOne) {
    static const GamePlayLvDatas one = [] {
        GamePlayLvDatas c;
        CatalogueFile::ReadFile(MODEL_TEST_DATA_DIR "/draw1.catalogue", c);
        return c;
    }();
    static const GamePlayLvDatas three = [] {
        GamePlayLvDatas c;
        CatalogueFile::ReadFile(MODEL_TEST_DATA_DIR "/draw3.catalogue", c);
        return c;
    }();
    return drawOne ? one : three;
}

// Standard points counted from the line alone: every card reaches a foundation
// once (+10), the 21 face-down cards are all uncovered (+5), each waste card
// played to a pile +5; recycles cost 25 each in draw one, every 4th in draw three.
int ExpectedScore(const GamePlayLvData& entry, bool drawOne) {
    // The line is played on a desk of its own, apart from LineReplay, because only the desk can
    // tell whether a stock turn deals or recycles.
    DeskData desk = GamePlayTool::MakeDeskData(entry.DeskCode);
    int wasteToPile = 0, recycles = 0;
    for (const MoveData& move : entry.WinMove) {
        if (move.IsStockTurn()) {
            // This has to be read before RollStock: a turn on an empty stock puts the waste back,
            // and afterwards the stock would no longer look empty.
            recycles += desk.Stock.empty();
            GamePlayTool::RollStock(desk, drawOne);
            continue;
        }
        wasteToPile += move.from.LocationCode == Location::Waste && Location::IsPile(move.to.LocationCode);
        GamePlayTool::ApplyMove(desk, move.from, move.to);
    }
    // The integer division drops an unfinished group of four: in draw three, 3 recycles cost
    // nothing and 7 cost one penalty, while in draw one 7 recycles cost seven.
    const int penalties = drawOne ? recycles : recycles / 4;
    // The fixed part is 520 + 105 = 625. A draw-one line with 6 waste cards played to piles and 2
    // recycles gives 625 + 30 - 50 = 605.
    return 52 * 10 + 21 * 5 + 5 * wasteToPile - 25 * penalties;
}

// Every card move counts one, and so does a stock turn that deals; a turn that recycles the waste
// counts nothing. As in ExpectedScore, the stock is looked at before it is rolled.
int CountedMoves(const GamePlayLvData& entry, bool drawOne) {
    DeskData desk = GamePlayTool::MakeDeskData(entry.DeskCode);
    int moves = 0;
    for (const MoveData& move : entry.WinMove) {
        if (move.IsStockTurn()) {
            moves += !desk.Stock.empty();
            GamePlayTool::RollStock(desk, drawOne);
        } else {
            ++moves;
            GamePlayTool::ApplyMove(desk, move.from, move.to);
        }
    }
    return moves;
}
}  // namespace

TEST(LineReplay, ShippedLinesWinWithTheScoreTheRulesGive) {
    for (bool drawOne : {true, false}) {
        const auto& catalogue = Shipped(drawOne);
        // Guards the indexing below, which takes the first 40 entries of each catalogue.
        ASSERT_GT(catalogue.data.size(), 40u);
        for (size_t i = 0; i < 40; ++i) {
            const GamePlayLvData& entry = catalogue.data[i];
            const LineOutcome outcome = LineReplay::Replay(entry.DeskCode, entry.WinMove, drawOne, Strictness::Listed);
            ASSERT_EQ(outcome.fault, "") << entry.ID;
            EXPECT_EQ(outcome.score, ExpectedScore(entry, drawOne)) << entry.ID;
            EXPECT_EQ(outcome.moves, CountedMoves(entry, drawOne)) << entry.ID;
        }
    }
}

// The solver's lines are a player's too, except where the solver pressed an
// empty stock whose recycle would change nothing, a press the game ignores.
TEST(LineReplay, ShippedLinesArePlayableButForPressesTheStockRefuses) {
    // Strictness::Legal may refuse a stock press that Strictness::Listed lets through, so a fault
    // is allowed here, but only at a stock turn. A line without a fault must still reach the full
    // expected score.
    for (bool drawOne : {true, false}) {
        for (size_t i = 0; i < 40; ++i) {
            const GamePlayLvData& entry = Shipped(drawOne).data[i];
            const LineOutcome legal = LineReplay::Replay(entry.DeskCode, entry.WinMove, drawOne, Strictness::Legal);
            if (legal.fault.empty()) {
                EXPECT_EQ(legal.score, ExpectedScore(entry, drawOne)) << entry.ID;
                continue;
            }
            // The fault reads "move N is not...", with N counted from one. Skipping the five
            // characters of "move " leaves the number, and stoul stops at the space: "move 12
            // is..." gives k = 11. A fault with no number in that place makes stoul throw.
            const size_t k = std::stoul(legal.fault.substr(5)) - 1;
            ASSERT_LT(k, entry.WinMove.size()) << legal.fault;
            EXPECT_TRUE(entry.WinMove[k].IsStockTurn()) << entry.ID << ": " << legal.fault;
        }
    }
}

TEST(LineReplay, ForgedLinesAreRefusedAtTheirFirstBadStep) {
    const GamePlayLvData& entry = Shipped(true).data[0];
    const GamePlayLvData& other = Shipped(true).data[1];
    const auto& line = entry.WinMove;
    ASSERT_GT(line.size(), 10u);
    // Only stock turns come before this step, so the piles are still as dealt when the forged step
    // is reached. That fixes the step number each fault must name.
    size_t firstMove = 0;
    while (line[firstMove].IsStockTurn()) ++firstMove;

    auto twice = line;
    // The copy goes right behind the original, so the first one is legal and the second finds its
    // card gone. Counted from one, the refused step is firstMove + 2.
    twice.insert(twice.begin() + static_cast<long>(firstMove) + 1, line[firstMove]);
    auto elsewhere = line;
    // The remainder keeps the result among the piles 0 to 6: pile 3 becomes 4, pile 6 becomes 0,
    // and foundation 7 becomes pile 1. The expected fault depends on this deal, where that pile
    // does not take the card.
    elsewhere[firstMove].to.LocationCode = (elsewhere[firstMove].to.LocationCode + 1) % 7;
    auto faceDown = line;
    // Takes the lowest card of the last pile, which is face down in a fresh deal. It is copied out
    // while the temporary desk still exists, as that desk is gone at the end of the statement.
    faceDown[firstMove].from = *GamePlayTool::MakeDeskData(entry.DeskCode).CardAt(6, 0);
    auto shortLine = line;
    shortLine.pop_back();

    // An empty fault in a case means that any fault will do. The line of another deal breaks at a
    // step that depends on both deals, so its text is not pinned.
    struct Case {
        const char* what;
        std::vector<int> code;
        std::vector<MoveData> line;
        std::string fault;
    };
    const std::string move = "move " + std::to_string(firstMove + 1) + " is not a legal move";
    const std::string again = "move " + std::to_string(firstMove + 2) + " is not a legal move";
    const Case cases[] = {
        {"a card moved twice", entry.DeskCode, twice, again},
        {"a move to a pile that does not take it", entry.DeskCode, elsewhere, move},
        {"a face-down card moved", entry.DeskCode, faceDown, move},
        {"a line that stops short", entry.DeskCode, shortLine, "the line ends before all 52 cards are on the foundations"},
        {"the line of another deal", other.DeskCode, line, ""},
        {"an empty line", entry.DeskCode, {}, "the line ends before all 52 cards are on the foundations"},
    };
    for (const Case& c : cases) {
        const LineOutcome outcome = LineReplay::Replay(c.code, c.line, true, Strictness::Legal);
        if (c.fault.empty()) EXPECT_NE(outcome.fault, "") << c.what;
        else EXPECT_EQ(outcome.fault, c.fault) << c.what;
    }
}

// Aces dragged to other empty foundations: the same win with two foundations
// swapped throughout is what a player can make, though no tap would.
TEST(LineReplay, AcesMayGoToAnyEmptyFoundationWhenDragged) {
    const GamePlayLvData& entry = Shipped(true).data[2];
    auto swapped = entry.WinMove;
    for (MoveData& move : swapped) {
        if (move.IsStockTurn()) continue;
        // Both ends are renamed, so a later move that takes a card off one of these foundations
        // still finds it. The else matters: without it a 7 turned into 8 would be turned straight
        // back.
        for (CardData* card : {&move.from, &move.to}) {
            if (card->LocationCode == 7) card->LocationCode = 8;
            else if (card->LocationCode == 8) card->LocationCode = 7;
        }
    }
    const LineOutcome legal = LineReplay::Replay(entry.DeskCode, swapped, true, Strictness::Legal);
    EXPECT_EQ(legal.fault, "");
    EXPECT_EQ(legal.score, ExpectedScore(entry, true));
    // Listed accepts only destinations the move search offers, and the search gives an ace the
    // first empty foundation alone, so the renamed line must fail there.
    EXPECT_NE(LineReplay::Replay(entry.DeskCode, swapped, true, Strictness::Listed).fault, "");
}

// A card taken back from a foundation to a pile costs 15 and earns 10 again
// when it returns; both count as moves.
TEST(LineReplay, FoundationCardTakenBackCostsFifteen) {
    // Follows the line on a desk of its own until a foundation's top card could go to a pile, then
    // inserts that detour at this point and replays the whole line.
    const GamePlayLvData& entry = Shipped(true).data[0];
    DeskData desk = GamePlayTool::MakeDeskData(entry.DeskCode);
    for (size_t k = 0; k < entry.WinMove.size(); ++k) {
        for (const auto& foundation : desk.Foundations) {
            if (foundation->_list.empty()) continue;
            const CardData top = *foundation->_list.back();
            for (const MoveData& back : GamePlayTool::findMoveClick(top, desk)) {
                if (!Location::IsPile(back.to.LocationCode)) continue;
                // The return move must describe the card as it lies after the first one: on the
                // pile, at the index the search gave. Its destination is the foundation slot the
                // card came from.
                const CardData onPile(top.ID, cardStatus::topOfPile, back.to.LocationCode, back.to.index);
                const MoveData again(onPile, CardData(top.ID, cardStatus::topOfPile, top.LocationCode, top.index));
                auto line = entry.WinMove;
                // The desk here is the one reached after k steps, so the pair goes in before step
                // k. Together the two moves restore that desk, and the rest of the line still
                // fits.
                line.insert(line.begin() + static_cast<long>(k), {back, again});
                const LineOutcome outcome = LineReplay::Replay(entry.DeskCode, line, true, Strictness::Legal);
                EXPECT_EQ(outcome.fault, "");
                EXPECT_EQ(outcome.score, ExpectedScore(entry, true) - 15 + 10);
                EXPECT_EQ(outcome.moves, CountedMoves(entry, true) + 2);
                return;
            }
        }
        const MoveData& move = entry.WinMove[k];
        if (move.IsStockTurn()) GamePlayTool::RollStock(desk, true);
        else GamePlayTool::ApplyMove(desk, move.from, move.to);
    }
    FAIL() << "the line never offers a foundation card back to a pile";
}

// A desk in mid-game replays the rest of its line; Vegas rules refuse the
// draw-one recycle that standard play takes.
TEST(LineReplay, FromADeskAndUnderVegasRules) {
    const LineRules standard{true, false}, vegas{true, true};
    int recycling = 0;
    for (const GamePlayLvData& entry : Shipped(true).data) {
        // Lines with a refused stock press are left out: they would fail under either rule set and
        // say nothing about recycling.
        if (!LineReplay::Replay(entry.DeskCode, entry.WinMove, true, Strictness::Legal).fault.empty()) continue;
        const DeskData start = GamePlayTool::MakeDeskData(entry.DeskCode);
        DeskData desk = start;
        const size_t half = entry.WinMove.size() / 2;
        bool recycles = false;
        for (size_t k = 0; k < entry.WinMove.size(); ++k) {
            const MoveData& move = entry.WinMove[k];
            // Step k has not been applied yet, so desk and rest meet exactly: in a line of 120
            // steps, steps 0 to 59 are on the desk and 60 to 119 are replayed.
            if (k == half) {
                const std::vector<MoveData> rest(entry.WinMove.begin() + static_cast<long>(k), entry.WinMove.end());
                EXPECT_EQ(LineReplay::Replay(desk, rest, standard, Strictness::Legal).fault, "") << entry.ID;
            }
            recycles |= move.IsStockTurn() && desk.Stock.empty();
            if (move.IsStockTurn()) GamePlayTool::RollStock(desk, true);
            else GamePlayTool::ApplyMove(desk, move.from, move.to);
        }
        // Compares two truth values, so it checks both directions: a line that recycles must be
        // refused under Vegas rules, and one that never does must pass.
        EXPECT_EQ(LineReplay::Replay(start, entry.WinMove, vegas, Strictness::Legal).fault.empty(), !recycles)
            << entry.ID;
        // Lines without a recycle are checked too but not counted. Five with one are enough to
        // stop, and running out of entries before that fails the test.
        if (recycles && ++recycling == 5) return;
    }
    FAIL() << "fewer than 5 shipped draw-one lines recycle the waste";
}
