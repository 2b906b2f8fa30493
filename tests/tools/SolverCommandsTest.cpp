/*
 * Drives the solver commands in the order a user would: generate deals, collect the result files
 * into a catalogue, verify it, print it as JSON, export it and show a single result. The commands
 * share the fixture's temporary folder and its two output streams, and each step reads files left
 * by the one before. Separate tests cover bad numbers, which must stop the run before a file is
 * written, and broken catalogues.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/JsonRecord.h"
#include "engine/TempFolder.h"
#include "engine/core/Paths.h"
#include "engine/core/SettingsStore.h"
#include "model/CatalogueFile.h"
#include "tools/SolverCommands.h"

namespace {
// Paths is state shared by the whole process, so it is reset after each test; otherwise the
// folders of one test would still apply in the next. The destructor body runs before the folder
// member is destroyed.
struct Commands : ::testing::Test {
    TempFolder folder;
    std::ostringstream out, err;

    ~Commands() override { Paths::ResetToDefaults(); }

    std::vector<std::string> Folders() const {
        return {"--documents", folder.Path() + "/docs", "--appdata", folder.Path() + "/app", "--data-dir",
                folder.Path() + "/data"};
    }
    // Takes the arguments by value, because it appends the folder options to its own copy.
    int Generate(std::vector<std::string> args) {
        for (const auto& a : Folders()) args.push_back(a);
        return SolverCommands::Generate(args, out, err);
    }
    std::vector<std::string> ResultFiles() const {
        std::vector<std::string> files;
        // The iterator does not go into subfolders and other entries are skipped, so the Log
        // folder stays out of the list. The order of the files is not specified.
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path() + "/docs/SolitaireTool"))
            if (entry.is_regular_file()) files.push_back(entry.path().string());
        return files;
    }
};
}  // namespace

TEST_F(Commands, BadNumbersFailBeforeAnyFileIsWritten) {
    // Numbers must be whole and decimal: trailing letters, a leading space and a hex prefix are
    // refused. Zero jobs is out of range, and the last case leaves out a required option.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--deals", "ten", "--runs", "5", "--max-step", "150"}, "--deals"},
        {{"--deals", "10", "--runs", "5x", "--max-step", "150"}, "--runs"},
        {{"--deals", "10", "--runs", "5", "--max-step", " 150"}, "--max-step"},
        {{"--deals", "10", "--runs", "5", "--max-step", "150", "--id-base", "0x10"}, "--id-base"},
        {{"--deals", "10", "--runs", "5", "--max-step", "150", "--jobs", "0"}, "--jobs"},
        {{"--deals", "10", "--runs", "5"}, "--max-step"},
    };
    for (const auto& [args, option] : cases) {
        // Cleared for each case, so that an option named in an earlier message cannot satisfy the
        // check.
        err.str("");
        EXPECT_EQ(Generate(args), 2) << option;
        EXPECT_NE(err.str().find(option), std::string::npos) << err.str();
    }
    // Neither the output folder nor the settings folder may exist, so a refused run uses up no log
    // number.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/docs"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/data"));
}

TEST_F(Commands, GenerateThenMakeDataExportAndVerify) {
    ASSERT_EQ(Generate({"--deals", "6", "--runs", "20", "--max-step", "150", "--seed", "5", "--jobs", "2"}), 0)
        << err.str();
    EXPECT_NE(out.str().find("Process : 6"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Winable desk : "), std::string::npos);
    // One generation has taken one log number, and the count is kept in the data folder for the
    // next run.
    EXPECT_EQ(SettingsStore(folder.Path() + "/data").GetInt("LogCount"), 1);

    std::vector<std::string> files = ResultFiles();
    ASSERT_FALSE(files.empty());
    const std::string catalogue = folder.Path() + "/draw1.catalogue";
    // The result files are plain arguments in front; the options follow them.
    files.insert(files.end(), {"--into", catalogue, "--seed", "1"});
    ASSERT_EQ(SolverCommands::MakeData(files, out, err), 0) << err.str();
    EXPECT_EQ(SolverCommands::Verify({catalogue}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("OK"), std::string::npos);

    // The stream collects the output of all commands, so it is emptied before its text is read as
    // a single JSON line.
    out.str("");
    ASSERT_EQ(SolverCommands::CatalogueJson({catalogue}, out, err), 0);
    GamePlayLvDatas fromJson, fromFile;
    ASSERT_TRUE(FromJsonLine(out.str(), fromJson));
    ASSERT_TRUE(CatalogueFile::ReadFile(catalogue, fromFile));
    // Parsing the line and writing it again must give the same text, and the catalogue file read
    // directly must give the same content.
    EXPECT_EQ(ToJsonLine(fromJson) + "\n", out.str());
    EXPECT_EQ(ToJsonLine(fromJson), ToJsonLine(fromFile));

    out.str("");
    // The same catalogue serves for both draw modes, since only one was made.
    std::vector<std::string> exportArgs = {"--draw1", catalogue, "--draw3", catalogue};
    for (const auto& a : Folders()) exportArgs.push_back(a);
    ASSERT_EQ(SolverCommands::Export(exportArgs, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "Done export\n");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/docs/SolitaireTool/export/deskdraw3.data"));

    out.str("");
    ASSERT_EQ(SolverCommands::Result({ResultFiles().front()}, out, err), 0);
    // The 20 is the --runs value given to Generate, read back from the saved result.
    EXPECT_EQ(out.str().rfind("TestRun : 20\nWinCount : ", 0), 0u) << out.str();
}

TEST_F(Commands, VerifyFailsNamingTheEntryAndMakeDataKeepsAMalformedCatalogue) {
    GamePlayLvDatas broken;
    // Fifty-two zeros are not a permutation, and DailyIndex is left empty. WriteFile accepts this,
    // so it is Verify that must find both faults, and it reports both in one run.
    broken.data = {GamePlayLvData("desk1_0_50", std::vector<int>(52, 0), 50, {})};
    const std::string path = folder.Path() + "/broken.catalogue";
    ASSERT_TRUE(CatalogueFile::WriteFile(path, broken));
    EXPECT_EQ(SolverCommands::Verify({path}, out, err), 1);
    EXPECT_NE(err.str().find("entry 0 (desk1_0_50)"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("DailyIndex has 0 entries"), std::string::npos);

    const std::string garbage = folder.Path() + "/garbage.catalogue";
    std::ofstream(garbage) << "SOLCAT01\x05";
    EXPECT_EQ(SolverCommands::MakeData({path, "--into", garbage}, out, err), 1);
    std::ifstream in(garbage);
    // The bytes are compared with what was written, to show that the failed command left the file
    // as it was.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "SOLCAT01\x05");
    EXPECT_EQ(SolverCommands::CatalogueJson({garbage}, out, err), 1);
    EXPECT_NE(err.str().find("malformed compact catalogue"), std::string::npos);
}
