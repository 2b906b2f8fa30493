// Auto-complete and the demonstration of a catalogue deal's winning line.

#include "TableFixture.h"

#include <algorithm>
#include <filesystem>

#include "model/CatalogueFile.h"
#include "model/GamePlayTool.h"
#include "table/AutoPlayer.h"

namespace {
constexpr float QuadSpeed = 0.125f;  // seconds per step at four times the normal speed

// Counts from the desk data, not the views, so a card counts once the move is recorded, wherever
// its picture is.
int FoundationCards(const DeskData& desk) {
    int n = 0;
    for (const PileRef& f : desk.Foundations) n += static_cast<int>(f->_list.size());
    return n;
}
}  // namespace

// Nothing hidden, draw one: the queen of suit 3 still in the stock.
TEST_F(TableTest, AutoCompletePlaysEveryCardOutAndEndsWithTheWin) {
    // The foundations hold 4 x 11 = 44 cards; the queens and kings, 44 to 51, are left, seven on
    // the piles and 47 in the stock.
    Show(DeskFrom({"48 45", "49 44", "50", "51 46"}, "",
                  {SuitRun(0, 11), SuitRun(1, 11), SuitRun(2, 11), SuitRun(3, 11)}, "47"));
    InFrame([this] { table->AutoComplete(); });
    EXPECT_TRUE(screens.blocked);
    EXPECT_TRUE(table->IsAutoComplete());
    // Stops as soon as auto-complete ends; the 600 frames only keep a stuck run from looping
    // forever.
    for (int frame = 0; frame < 600 && table->IsAutoComplete(); ++frame) Frames(1);
    EXPECT_FALSE(table->IsAutoComplete());
    EXPECT_EQ(FoundationCards(table->CurrentDesk()), 52);
    EXPECT_TRUE(session.game.isDone);
    EXPECT_EQ(std::count(session.calls.begin(), session.calls.end(), "EndPlay"), 1);
    // Eight card moves and one stock press are counted; only the press is undoable.
    EXPECT_EQ(session.game.Step, 9);
    EXPECT_EQ(session.game.deskDatahistory.size(), 1u);
    // Eight cards reaching the foundations at 10 points each; the stock press adds nothing.
    EXPECT_EQ(session.game.Score, 80);
    EXPECT_TRUE(screens.blocked) << "the win sequence follows";
}

// The shortest winning line of the shipped draw-one catalogue, at four times
// the normal speed, ends with all 52 cards on the foundations; stopping it
// and dealing the deal again gives the starting table back.
TEST_F(TableTest, DemonstrationAtFourTimesSpeedWinsTheDealThenDealsItAgain) {
    GamePlayLvDatas catalogue;
    std::string error;
    ASSERT_TRUE(CatalogueFile::ReadFile(std::string(TABLE_TEST_DATA_DIR) + "/draw1.catalogue", catalogue, &error))
        << error;
    ASSERT_FALSE(catalogue.data.empty());
    // The shortest line keeps the number of simulated frames down.
    const auto shortest = std::min_element(catalogue.data.begin(), catalogue.data.end(), [](const auto& a, const auto& b) {
        return a.WinMove.size() < b.WinMove.size();
    });
    GamePlayLvDatas demonstrated;
    demonstrated.data = {*shortest};
    // The table reads packed catalogues, so the single deal is packed into catalogue 0, where desk
    // 0 and index 0 below pick it.
    ASSERT_TRUE(CompactCatalogue::Pack(demonstrated, table->Catalogue(0), &error)) << error;
    session.drawOne = true;
    session.game.currentDesk = 0;
    session.game.currentDeskIndex = 0;
    const auto folder = std::filesystem::temp_directory_path() / "table_tests_demo";
    std::filesystem::create_directories(folder);
    // Points the player's file into a folder of this test's own, which is removed at the end.
    table->Parts().autoPlayer->TempFilePath = (folder / "tmp.data").string();

    InFrame([this] {
        table->AutoPlay();
        session.game.isAutoPlay = true;
        table->SetReplaySpeed(QuadSpeed);
    });
    EXPECT_EQ(screens.Calls("Score 0").size(), 1u);
    const size_t steps = shortest->WinMove.size();
    // At 60 frames a second a step of 0.125 seconds lasts 7.5 frames, so 40 per step is a generous
    // limit that still ends a stalled run.
    for (size_t frame = 0; frame < steps * 40 && FoundationCards(table->CurrentDesk()) < 52; ++frame) Frames(1);
    EXPECT_EQ(FoundationCards(table->CurrentDesk()), 52);
    Frames(10);
    EXPECT_TRUE(session.game.deskDatahistory.empty()) << "the demonstration takes no snapshot";

    session.game.isAutoPlay = false;
    InFrame([this] { table->EndAutoPlay(); });
    // Stopping may leave no temporary or moving cards behind, since the next deal uses the same
    // views.
    EXPECT_TRUE(table->Views().TempCard.empty());
    EXPECT_TRUE(table->Views().CardMoving.empty());
    const DeskData dealt = GamePlayTool::MakeDeskData(shortest->DeskCode);
    table->LoadNewLV(dealt, true);
    Frames(60);
    // Compares the whole desk as text with a fresh one made from the same code, so a card left out
    // of place by the demonstration would show.
    EXPECT_EQ(Desk(), ToJsonLine(dealt));
    for (Card* view : table->Views().cardsList) EXPECT_TRUE(view->ImageShown()) << view->cardData.ID;
    std::filesystem::remove_all(folder);
}

TEST_F(TableTest, PausedDemonstrationHoldsAfterTheCurrentStep) {
    // Two stock turns are the smallest line that can show a pause: one step to finish and one to
    // hold back.
    GamePlayLvData entry("line", {}, 50, {MoveData::StockTurn(), MoveData::StockTurn()});
    entry.DeskCode.resize(52);
    for (int i = 0; i < 52; ++i) entry.DeskCode[static_cast<size_t>(i)] = i;
    const auto folder = std::filesystem::temp_directory_path() / "table_tests_pause";
    std::filesystem::create_directories(folder);
    table->Parts().autoPlayer->TempFilePath = (folder / "tmp.data").string();
    session.game.isAutoPlay = true;
    InFrame([this, &entry] {
        table->Parts().autoPlayer->Replay(entry);
        // Paused in the same frame the replay starts, yet the first turn still goes through,
        // because a pause holds the next step and not the one under way.
        table->SetReplayPaused(true);
    });
    Frames(120);
    EXPECT_EQ(table->Views().Waste.size(), 1u);
    // Resuming carries on from the held step: the waste grows from one card to two, in the views
    // and the desk alike.
    table->SetReplayPaused(false);
    Frames(120);
    EXPECT_EQ(table->Views().Waste.size(), 2u);
    EXPECT_EQ(table->CurrentDesk().Waste.size(), 2u);
    std::filesystem::remove_all(folder);
}
