// The table on every screen shape through the real game: the rectangles that
// `dump` reports, play by taps and drags on a squeezed pile, and turning the
// phone with `resize`.

#include <algorithm>

#include "ScriptFixture.h"

#include "engine/core/TextFile.h"
#include "model/CurrentGameState.h"
#include "model/DeskFixture.h"
#include "model/GamePlayTool.h"
#include "table/GameManager.h"

namespace {
// Pile 6: six face-down cards under a king-to-three run. The three (8) has one
// move, onto the red four (15) of pile 1; the five (16) with the four on it can
// then go onto the red six (23) of pile 0.
DeskData LongPileDesk() {
    return DeskFrom({"23", "15", "#27 35", "#29 #33 51", "#31 #37 #41 45", "#39 #43 #47 #49 50",
                     "#1 #5 #9 #13 #17 #21 48 46 40 38 32 30 24 22 16 14 8"},
                    "", {}, "0 2 3 4 6 7 10 11 12 18 19 20 25 26 28 34 36 42 44");
}

struct Rect {
    float x, y, w, h;
};

Rect RectOf(const Json& dump, const std::string& key) {
    const Json& r = dump["rects"][key];
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// Where the footer strip begins, in screen pixels, for the canvases' fit of the 1080 x 1920 reference.
float FooterTop(Vector2 screen) { return screen.y - 200 * std::min(screen.x / 1080, screen.y / 1920); }

std::vector<int> PileIds(const Json& dump, int pile) {
    std::vector<int> ids;
    for (const Json& card : dump["desk"]["Piles"][pile]["_list"]) ids.push_back(card["ID"].get<int>());
    return ids;
}

// Every pile card lies on screen, below the top strip and above the footer.
void ExpectPilesOnScreen(const Json& dump, Vector2 screen) {
    for (int pile = 0; pile < 7; ++pile)
        for (int id : PileIds(dump, pile)) {
            SCOPED_TRACE(testing::Message() << "card " << id << " at " << screen.x << "x" << screen.y);
            const Rect r = RectOf(dump, std::to_string(id));
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_LE(r.x + r.w, screen.x);
            EXPECT_LE(r.y + r.h, FooterTop(screen));
        }
}

// Of a catalogue's first deals, the one whose winning line builds the longest
// pile (draw one), with that pile's length.
struct LongestLine {
    GamePlayLvData deal;
    size_t longestPile = 0;
};

LongestLine LongestPileLine(const CompactCatalogue& catalogue) {
    LongestLine best;
    for (size_t i = 0; i < std::min<size_t>(catalogue.size(), 2000); ++i) {
        GamePlayLvData deal = catalogue.Entry(i).value();
        DeskData desk = GamePlayTool::MakeDeskData(deal.DeskCode);
        size_t longest = 0;
        for (const MoveData& move : deal.WinMove) {
            if (move.IsStockTurn()) GamePlayTool::RollStock(desk, true);
            else GamePlayTool::ApplyMove(desk, move.from, move.to);
            for (const auto& pile : desk.Piles) longest = std::max(longest, pile->_list.size());
        }
        if (longest > best.longestPile) best = {deal, longest};
    }
    return best;
}

}  // namespace

class LayoutScriptTest : public ScriptTest {
protected:
    // A game in progress with the long pile, saved as the app saves it.
    LayoutScriptTest() {
        CurrentGameState game;
        game.deskData = LongPileDesk();
        game.isPlaying = true;
        game.Step = 3;
        EXPECT_TRUE(WriteTextFileAtomically(data.Path() + "/currentGameState.data", ToJsonLine(game)));
    }

    static void ExpectTheTableOnScreen(const Json& dump, Vector2 screen) {
        ExpectPilesOnScreen(dump, screen);
        const Rect stock = RectOf(dump, "stock");
        EXPECT_GE(stock.x, 0);
        EXPECT_LE(stock.x + stock.w, screen.x);
    }
};

TEST_F(LayoutScriptTest, DumpGivesEveryCardsRectangleAndTheStocks) {
    LiveGame game(FixedOptions(), {1080, 2340});
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 0.5")) << game.Errors();
    const Json dump = game.Dump();
    ASSERT_EQ(dump["rects"].size(), 53u);
    // A card on the phone's 1080-pixel width is 140 reference units wide.
    const Rect king = RectOf(dump, "48");
    EXPECT_NEAR(king.w, 140, 1);
    EXPECT_NEAR(king.h, 200, 1);
    // The queen lies one face-up step (squeezed or not) below the king.
    const Rect queen = RectOf(dump, "46");
    EXPECT_NEAR(queen.x, king.x, 0.01);
    EXPECT_GT(queen.y - king.y, 56);
    EXPECT_LE(queen.y - king.y, 120);
}

TEST_F(LayoutScriptTest, OnATallPhoneTheLongPileEndsAboveTheFooterAndTapsAndDragsStillLand) {
    const Vector2 screen{1080, 2340};
    LiveGame game(FixedOptions(), screen);
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 0.5")) << game.Errors();
    ExpectTheTableOnScreen(game.Dump(), screen);

    ASSERT_TRUE(game.Do("tap card 8") && game.Do("wait 0.6")) << game.Errors();
    Json dump = game.Dump();
    EXPECT_EQ(PileIds(dump, 1), (std::vector<int>{15, 8}));

    // The five is covered by the four: the press lands on the five's showing strip.
    ASSERT_TRUE(game.Do("drag card 16 to pile 0") && game.Do("wait 0.6")) << game.Errors();
    dump = game.Dump();
    EXPECT_EQ(PileIds(dump, 0), (std::vector<int>{23, 16, 14}));
    EXPECT_EQ(PileIds(dump, 6).back(), 22);
    EXPECT_EQ(dump["step"], 5);
    ExpectTheTableOnScreen(dump, screen);
}

TEST_F(LayoutScriptTest, TurningThePhoneLaysTheTableOutAgainAndLosesNothing) {
    const Vector2 portrait{1080, 2340}, landscape{2340, 1080};
    LiveGame game(FixedOptions(), portrait);
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 0.5")) << game.Errors();
    const Json before = game.Dump();

    ASSERT_TRUE(game.Do("resize 2340x1080")) << game.Errors();
    const Json turned = game.Dump();
    ExpectTheTableOnScreen(turned, landscape);
    EXPECT_EQ(turned["desk"], before["desk"]);
    // Play goes on in landscape.
    ASSERT_TRUE(game.Do("tap card 8") && game.Do("wait 0.6")) << game.Errors();
    EXPECT_EQ(PileIds(game.Dump(), 1), (std::vector<int>{15, 8}));

    ASSERT_TRUE(game.Do("resize 1080x2340")) << game.Errors();
    const Json back = game.Dump();
    ExpectTheTableOnScreen(back, portrait);
    const Rect king = RectOf(back, "48"), kingBefore = RectOf(before, "48");
    EXPECT_NEAR(king.x, kingBefore.x, 0.5);
    EXPECT_NEAR(king.y, kingBefore.y, 0.5);
}

TEST_F(ScriptTest, AWinningLineThatBuildsALongPilePlayedByDragsOnATallPhoneWins) {
    const Vector2 screen{1080, 2340};
    LiveGame game(FixedOptions(), screen);
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 1")) << game.Errors();
    ASSERT_EQ(game.Dump()["currentDesk"], 0) << "the first deal is a draw-one deal";
    GameManager& table = GameManager::Instance();
    const LongestLine chosen = LongestPileLine(table.Catalogues()[0]);
    ASSERT_GE(chosen.longestPile, 15u) << "no shipped line builds a pile that needs squeezing";
    table.LoadLvFormDeskData(GamePlayTool::MakeDeskData(chosen.deal.DeskCode));
    ASSERT_TRUE(game.Do("frames 2"));

    const std::vector<MoveData>& line = chosen.deal.WinMove;
    for (size_t step = 0; step < line.size(); ++step) {
        ASSERT_TRUE(game.Do(DragFor(line[step])) && game.Do("wait 0.4")) << "step " << step << ": " << game.Errors();
        if (step + 1 < line.size()) ExpectPilesOnScreen(game.Dump(), screen);
        if (HasFailure()) FAIL() << "step " << step << " of " << line.size() << ": " << DragFor(line[step]);
    }
    ASSERT_TRUE(game.Do("wait 1"));
    EXPECT_TRUE(GamePlayTool::CheckisDone(DeskOf(game.Dump())));
}
