/*
 * Runs the deal generator in a temporary folder and reads back what it wrote: a result file per
 * winnable deal, a tab-separated log that names them, and the temporary desk. The tests build a
 * SolveTool from the fixture's folders and log counter, start it with GenerateLV and then call
 * Wait, which reports failures met during the work. The seed is fixed, so the logs of separate
 * runs can be compared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/JsonRecord.h"
#include "engine/TempFolder.h"
#include "model/GamePlayTool.h"
#include "tools/SolveTool.h"
#include "tools/ToolFile.h"

namespace {
// Hands out 0, 1, 2 and so on, so a first generation writes log_0.data. Tests set next to choose
// the number, or read it to see how many were used.
class CountingLog : public LogCounter {
public:
    int TakeLogNumber() override { return next++; }
    int next = 0;
};

std::vector<std::vector<std::string>> LogFields(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        lines.push_back(fields);
    }
    return lines;
}

// A file that cannot be opened also gives an empty string, so an empty result alone does not show
// that the file exists.
std::string Text(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Generation : ::testing::Test {
    TempFolder folder;
    CountingLog logCount;
    SolverFolders Folders() const { return {folder.Path() + "/docs", folder.Path() + "/appdata"}; }
    std::string Tool() const { return folder.Path() + "/docs/SolitaireTool"; }

    GenerationSettings Settings(int deals, int runs, int jobs) const {
        GenerationSettings s;
        s.deskGenerate = deals;
        s.maxTestRun = runs;
        s.maxStep = 150;
        s.deskIdPrefix = 500;
        s.jobs = jobs;
        s.seed = 42;
        return s;
    }

    // Wait must return before counters or files are read, because GenerateLV can succeed while the
    // work still fails later. A failed ASSERT leaves only this helper, not the test that called
    // it.
    void Run(SolveTool& tool, const GenerationSettings& settings) {
        std::string error;
        ASSERT_TRUE(tool.GenerateLV(settings, &error)) << error;
        ASSERT_TRUE(tool.Wait(&error)) << error;
    }
};
}  // namespace

TEST_F(Generation, WritesAResultFileAndALogLinePerWinnableDealUnderItsName) {
    SolveTool tool(Folders(), logCount);
    Run(tool, Settings(12, 30, 1));
    EXPECT_EQ(tool.SolveProcess(), 12);
    const auto lines = LogFields(Tool() + "/Log/log_0.data");
    ASSERT_EQ(static_cast<int>(lines.size()), tool.WinableDeskfound());
    ASSERT_GT(lines.size(), 0u);
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 8u);
        std::string line;
        ASSERT_TRUE(ToolFile::ReadFirstLine(Tool() + "/" + lines[i][0] + ".data", line)) << lines[i][0];
        SavedDeskData result;
        ASSERT_TRUE(FromJsonLine(line, result));
        // Ids count winnable deals from the base; the name ends with the win rate.
        EXPECT_EQ(lines[i][0], SolveTool::DealName(false, 500 + static_cast<int>(i), result.WinRate));
        // Joining the split fields with tabs rebuilds the whole log line, which must equal what
        // LogLine makes of the saved result.
        std::string joined = lines[i][0];
        for (size_t f = 1; f < 8; ++f) joined += "\t" + lines[i][f];
        EXPECT_EQ(joined, SolveTool::LogLine(lines[i][0], result));
        EXPECT_EQ(result.TestRun, 30);
        // Integer division cuts the rate: 7 wins in 30 runs would give 700 / 30 = 23.
        EXPECT_EQ(result.WinRate, result.WinCount * 100 / 30);
        EXPECT_EQ(static_cast<int>(result.WinMove._list.size()), result.MinWinStep);
        EXPECT_EQ(result.FoundationOrder.size(), 52u);
        EXPECT_TRUE(GamePlayTool::IsValidDeskCode(result.DeskCode));
    }
    // The temporary file holds the last deal as dealt.
    DeskData temp;
    std::string line;
    ASSERT_TRUE(ToolFile::ReadFirstLine(tool.TempFilePath(), line));
    ASSERT_TRUE(FromJsonLine(line, temp));
    EXPECT_EQ(temp.CardCount(), 52);
    // The seven piles take 1 + 2 + ... + 7 = 28 cards, which leaves 24 of the 52 for the stock.
    EXPECT_EQ(temp.Stock.size(), 24u);
    EXPECT_EQ(tool.TempFilePath(), folder.Path() + "/appdata/SolitaireTemp/tmp.data");
}

TEST_F(Generation, SeveralWorkersWriteTheSameFilesAsOne) {
    SolveTool one(Folders(), logCount);
    Run(one, Settings(16, 20, 1));
    SolveTool three(Folders(), logCount);
    Run(three, Settings(16, 20, 3));
    // The log holds the names, order and figures of the deals, so equal text shows that three
    // workers number and order them as one worker does.
    EXPECT_EQ(Text(Tool() + "/Log/log_0.data"), Text(Tool() + "/Log/log_1.data"));
    EXPECT_EQ(logCount.next, 2);
}

TEST_F(Generation, NoDealsStillWritesAnEmptyLogAndUsesALogNumber) {
    logCount.next = 7;
    SolveTool tool(Folders(), logCount);
    Run(tool, Settings(0, 10, 1));
    // Checked apart from the text, because Text cannot tell an empty log from a missing one.
    EXPECT_TRUE(std::filesystem::exists(Tool() + "/Log/log_7.data"));
    EXPECT_EQ(Text(Tool() + "/Log/log_7.data"), "");
    EXPECT_EQ(logCount.next, 8);
}

TEST_F(Generation, NoPlayOutsCountsEveryDealButFindsNoneWinnable) {
    SolveTool tool(Folders(), logCount);
    Run(tool, Settings(5, 0, 2));
    EXPECT_EQ(tool.SolveProcess(), 5);
    EXPECT_EQ(tool.WinableDeskfound(), 0);
    EXPECT_EQ(Text(Tool() + "/Log/log_0.data"), "");
    // Deals without a win use up no deal id: the next winnable deal is still the base.
    Run(tool, Settings(3, 30, 1));
    const auto lines = LogFields(Tool() + "/Log/log_1.data");
    ASSERT_FALSE(lines.empty());
    // The name goes on with the win rate, so only the part up to the id is compared.
    EXPECT_EQ(lines[0][0].rfind("desk1_500_", 0), 0u);
}

TEST_F(Generation, AFailedWriteEndsTheGenerationWithAnError) {
    SolveTool tool(Folders(), logCount);
    // A plain file where the temporary folder should be makes the temporary desk unwritable.
    GenerationSettings settings = Settings(4, 30, 1);
    std::filesystem::remove_all(folder.Path() + "/appdata");
    // The stream is a temporary object, so the file is written and closed at the end of this
    // statement, before the generation starts.
    std::ofstream(folder.Path() + "/appdata") << "not a folder";
    std::string error;
    ASSERT_TRUE(tool.GenerateLV(settings, &error));
    EXPECT_FALSE(tool.Wait(&error));
    EXPECT_NE(error.find("temporary desk"), std::string::npos) << error;
    // The deal whose desk could not be written is not counted as processed.
    EXPECT_EQ(tool.SolveProcess(), 0);
}
