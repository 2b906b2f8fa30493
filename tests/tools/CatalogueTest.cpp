/*
 * Builds small deal catalogues from result files and checks their order, their daily slots, their
 * faults and their written forms. Most tests take the same path: ResultFiles solves deals and
 * writes them to the test's own folder, MakeData turns the paths into a catalogue, and the test
 * then inspects it, damages it or sends it through a file. The deals are really solved, so that
 * Verify can replay their winning lines. The win rates are made up, so that each test knows the
 * sorted order in advance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/JsonRecord.h"
#include "engine/TempFolder.h"
#include "model/CatalogueFile.h"
#include "model/GamePlayTool.h"
#include "tools/CatalogueBuilder.h"
#include "tools/CatalogueCheck.h"
#include "model/CompactDesk.h"
#include "tools/DealSolver.h"
#include "tools/ToolFile.h"

namespace {
// A winnable deal solved for real, as a result record.
SavedDeskData SolvedDeal(std::uint64_t seed, bool drawOne) {
    // Tries the next seed until a play-out wins, so the deal may belong to a later seed than the
    // one asked for. If 100 gives no win and 101 does, asking for 100 or 101 returns the same
    // deal. There is no upper limit on the search.
    for (;; ++seed) {
        SolverRandom random(seed);
        std::vector<int> code = DealSolver::RandomLv(random);
        CompactDesk dealt;
        CompactDesk::FromDesk(GamePlayTool::MakeDeskData(code), dealt);
        WinTally tally = DealSolver(150, drawOne).Solve(dealt, 20, random);
        if (!tally.Empty()) return tally.Result(code, 20);
    }
}

struct Catalogues : ::testing::Test {
    TempFolder folder;

    // Writes result files with the given win rates and returns their paths.
    std::vector<std::string> ResultFiles(const std::vector<int>& winRates, const std::string& prefix = "desk1_") {
        std::vector<std::string> paths;
        for (size_t i = 0; i < winRates.size(); ++i) {
            SavedDeskData result = SolvedDeal(100 + i, true);
            // Replaces the measured rate, so the caller decides where the entry sorts. The file
            // name carries index and rate: rates {40, 10} give desk1_0_40 and desk1_1_10, which
            // become the entry IDs.
            result.WinRate = winRates[i];
            paths.push_back(folder.Path() + "/" + prefix + std::to_string(i) + "_" + std::to_string(winRates[i]) + ".data");
            // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
            // returns void.
            EXPECT_TRUE(ToolFile::Write(paths.back(), ToJsonLine(result) + "\n"));
        }
        return paths;
    }
};
}  // namespace

TEST_F(Catalogues, MakeDataSortsByWinRateNamesEntriesByFileAndFillsTheDailyQuarters) {
    CatalogueBuilder builder(1);
    GamePlayLvDatas catalogue;
    std::string error;
    ASSERT_TRUE(builder.MakeData(ResultFiles({40, 10, 90, 10, 70, 20, 55, 30}), catalogue, &error)) << error;
    std::vector<std::string> ids;
    for (const auto& entry : catalogue.data) ids.push_back(entry.ID);
    // The two deals with rate 10 are files 1 and 3, and they keep that order.
    EXPECT_EQ(ids, (std::vector<std::string>{"desk1_1_10", "desk1_3_10", "desk1_5_20", "desk1_7_30", "desk1_0_40",
                                             "desk1_6_55", "desk1_4_70", "desk1_2_90"}));
    ASSERT_EQ(catalogue.DailyIndex.size(), 372u);
    for (int slot = 0; slot < 372; ++slot) {
        // Slots run in 12 rounds of 31 days. Eight sorted deals make quarters of two: days 0 to 11
        // draw from entries 6 and 7, days 12 to 21 from 4 and 5, later days from 2 and 3. Slot 43
        // is day 12 of the second round, so it holds 4 or 5. The two lowest rates are not drawn.
        int day = slot % 31, index = catalogue.DailyIndex[static_cast<size_t>(slot)];
        if (day <= 11) EXPECT_TRUE(index >= 6 && index < 8) << slot;
        else if (day <= 21) EXPECT_TRUE(index >= 4 && index < 6) << slot;
        else EXPECT_TRUE(index >= 2 && index < 4) << slot;
    }
    const CatalogueReport report = CatalogueCheck::Verify(catalogue, true);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
    // The bands count deals by tens of win rate: the two tens fall in band 1 and the 90 in band 9.
    EXPECT_EQ(report.bands[1], 2);
    EXPECT_EQ(report.bands[9], 1);
}

TEST_F(Catalogues, FewerThanFourDealsDrawEveryDailySlotFromTheWholeCatalogue) {
    for (int n : {1, 3}) {
        // One slot from each of the three day groups. With three deals a quarter would be 3 / 4 =
        // 0 entries, so the range is the whole catalogue, with the end exclusive: 0 to 3.
        for (int slot : {0, 12, 30}) {
            int first = -1, last = -1;
            CatalogueBuilder::DailyRange(slot, n, first, last);
            EXPECT_EQ(first, 0);
            EXPECT_EQ(last, n);
        }
    }
    CatalogueBuilder builder(2);
    GamePlayLvDatas catalogue;
    ASSERT_TRUE(builder.MakeData(ResultFiles({50, 60}), catalogue, nullptr));
    for (int index : catalogue.DailyIndex) EXPECT_TRUE(index == 0 || index == 1);
    EXPECT_TRUE(CatalogueCheck::Verify(catalogue, true).faults.empty());
}

TEST_F(Catalogues, ASecondMakeDataAppendsEntriesAndDailyIndicesThatFollowTheirDeals) {
    CatalogueBuilder builder(3);
    GamePlayLvDatas catalogue;
    ASSERT_TRUE(builder.MakeData(ResultFiles({20, 80, 60, 40}, "desk1_a"), catalogue, nullptr));
    // Remembers IDs and not indices, because the second run sorts new deals in between. Rates 20,
    // 40, 60, 80 sit at 0 to 3; once 10 is added in front, the deal with 60 moves from 2 to 3 and
    // its daily slots must follow.
    std::vector<std::string> namedBefore;
    for (int index : catalogue.DailyIndex) namedBefore.push_back(catalogue.data[static_cast<size_t>(index)].ID);
    ASSERT_TRUE(builder.MakeData(ResultFiles({10, 90}, "desk1_b"), catalogue, nullptr));
    ASSERT_EQ(catalogue.data.size(), 6u);
    EXPECT_EQ(catalogue.data.front().ID, "desk1_b0_10");
    EXPECT_EQ(catalogue.data.back().ID, "desk1_b1_90");
    ASSERT_EQ(catalogue.DailyIndex.size(), 744u);
    // The first 372 slots are the old ones; the second run put its own 372 behind them.
    for (size_t slot = 0; slot < 372; ++slot)
        EXPECT_EQ(catalogue.data[static_cast<size_t>(catalogue.DailyIndex[slot])].ID, namedBefore[slot]);
}

TEST_F(Catalogues, MakeDataRefusesAnUnreadableResultAndKeepsTheCatalogue) {
    GamePlayLvDatas catalogue;
    CatalogueBuilder builder(4);
    ASSERT_TRUE(builder.MakeData(ResultFiles({30}), catalogue, nullptr));
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before MakeData reads it. The line is valid JSON but names three cards instead of a
    // deck.
    std::ofstream(folder.Path() + "/broken.data") << "{\"DeskCode\":[1,2,3]}\n";
    std::string error;
    EXPECT_FALSE(builder.MakeData({folder.Path() + "/broken.data"}, catalogue, &error));
    EXPECT_NE(error.find("broken.data"), std::string::npos);
    EXPECT_FALSE(builder.MakeData({folder.Path() + "/missing.data"}, catalogue, &error));
    EXPECT_EQ(catalogue.data.size(), 1u);
    EXPECT_EQ(catalogue.DailyIndex.size(), 372u);
}

TEST_F(Catalogues, VerifyNamesEntriesWithBrokenLinesOrderOrDailySlots) {
    GamePlayLvDatas catalogue;
    CatalogueBuilder builder(5);
    // Rising rates keep entry i equal to file i. With four deals a quarter is one entry, so slot 0
    // has to hold index 3.
    ASSERT_TRUE(builder.MakeData(ResultFiles({10, 20, 30, 40}), catalogue, nullptr));
    catalogue.data[1].WinMove.pop_back();                        // ends short of the foundations
    catalogue.data[2].WinMove[0].to.index += 1;                  // a move the rules do not list
    catalogue.data[3].WinRate = 5;                               // out of order
    catalogue.DailyIndex[0] = 0;                                 // slot 0 takes the easiest quarter
    // One pass has to report all four faults, so checking goes on after the first. Moves are
    // counted from 1 in the text: the damaged WinMove[0] is called move 1. The ID of entry 3 still
    // ends in 40, as it comes from the file name.
    const auto faults = CatalogueCheck::Verify(catalogue, true).faults;
    auto mentions = [&faults](const std::string& text) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("entry 1 (desk1_1_20): the line ends before"));
    EXPECT_TRUE(mentions("entry 2 (desk1_2_30): move 1 is not a listed move"));
    EXPECT_TRUE(mentions("entry 3 (desk1_3_40): WinRate 5 below"));
    EXPECT_TRUE(mentions("daily slot 0"));
    EXPECT_FALSE(mentions("entry 0 "));
    // A draw-one line replayed with three-card turns goes astray unless it never turns the stock.
    GamePlayLvData drawOneLine(catalogue.data[0]);
    bool turns = std::any_of(drawOneLine.WinMove.begin(), drawOneLine.WinMove.end(),
                             [](const MoveData& m) { return m.IsStockTurn(); });
    EXPECT_EQ(CatalogueCheck::ReplayFault(drawOneLine, false).empty(), !turns);
}

TEST_F(Catalogues, ExportWritesPositionAndIdPerEntry) {
    GamePlayLvDatas one, three;
    one.data = {GamePlayLvData("desk1_4_10", {}, 10, {}), GamePlayLvData("desk1_2_30", {}, 30, {})};
    three.data = {GamePlayLvData("desk3_0_7", {}, 7, {})};
    ASSERT_TRUE(CatalogueBuilder::ExportData(one, three, folder.Path(), nullptr));
    std::string line;
    std::ifstream in(folder.Path() + "/SolitaireTool/export/deskdraw1.data");
    // The empty braces make the end-of-stream iterator, so the whole file is compared, including
    // the last newline.
    std::string all(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(all, "0\tdesk1_4_10\n1\tdesk1_2_30\n");
    ASSERT_TRUE(ToolFile::ReadFirstLine(folder.Path() + "/SolitaireTool/export/deskdraw3.data", line));
    EXPECT_EQ(line, "0\tdesk3_0_7");
}

TEST_F(Catalogues, CompactFileLoadsBackExactlyAndRefusesDamage) {
    GamePlayLvDatas catalogue;
    CatalogueBuilder builder(6);
    ASSERT_TRUE(builder.MakeData(ResultFiles({15, 45, 85}), catalogue, nullptr));
    const std::string path = folder.Path() + "/draw1.catalogue";
    std::string error;
    ASSERT_TRUE(CatalogueFile::WriteFile(path, catalogue, &error)) << error;
    GamePlayLvDatas loaded;
    ASSERT_TRUE(CatalogueFile::ReadFile(path, loaded, &error)) << error;
    EXPECT_EQ(ToJsonLine(loaded), ToJsonLine(catalogue));

    // The JSON form reads the same.
    GamePlayLvDatas fromJson;
    ASSERT_TRUE(CatalogueFile::Parse(ToJsonLine(catalogue), fromJson, &error)) << error;
    EXPECT_EQ(ToJsonLine(fromJson), ToJsonLine(catalogue));

    std::string bytes;
    ASSERT_TRUE(CatalogueFile::Serialize(catalogue, bytes));
    // Starts as a copy of the catalogue and is the target of each refused Parse, so the comparison
    // after them shows whether one left partial data behind.
    GamePlayLvDatas untouched = catalogue;
    for (size_t cut : {size_t{3}, size_t{12}, bytes.size() / 2, bytes.size() - 1}) {
        EXPECT_FALSE(CatalogueFile::Parse(std::string_view(bytes).substr(0, cut), untouched, &error)) << cut;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(CatalogueFile::Parse(bytes + "x", untouched, &error));
    std::string hugeCount = bytes;
    // Bytes 8 to 11 become 0xff, the largest value four bytes can hold, so the file claims far
    // more than it contains.
    hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = '\xff';
    EXPECT_FALSE(CatalogueFile::Parse(hugeCount, untouched, &error));
    EXPECT_EQ(ToJsonLine(untouched), ToJsonLine(catalogue));

    GamePlayLvDatas tooBig;
    // Card codes run from 0 to 51, so 300 cannot be one, and Serialize has to report it.
    tooBig.data = {GamePlayLvData("x", {300}, 10, {})};
    EXPECT_FALSE(CatalogueFile::Serialize(tooBig, bytes, &error));
}
