/*
 * Takes the player and game files through saving and loading in a temporary folder. Loading fills
 * a running value passed in by the caller, so many tests first put something telling in that value
 * and then check whether it survived. The cases run from a first start through older data to
 * damaged files and impossible values: a file that cannot be parsed is renamed and kept, while one
 * that parses has its bad values repaired.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "base/JsonRecord.h"
#include "engine/TempFolder.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/TextFile.h"
#include "model/GamePlayTool.h"
#include "session/PlayerDataFiles.h"

// Index: first start and reading, migration, failures, impossible values

namespace {
class SavedFiles : public ::testing::Test {
protected:
    // Declared first because the settings and the files are both built from its path, and the
    // files use the settings too.
    TempFolder folder;
    SettingsStore settings{folder.Path()};
    PlayerDataFiles files{folder.Path(), settings};
    LogCapture log;

    void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // The marker keeps a missing file apart from an empty one.
    std::string Read(const std::string& path) { return ReadTextFile(path).value_or("<missing>"); }
    // Lists the files that loading has set aside, known by the mark in their names.
    std::vector<std::string> Corrupt() {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(folder.Path()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    }
};

// Card codes 0 to 51, each once, so the desk passes the check for a full deal until a test spoils
// it.
DeskData Dealt() {
    std::vector<int> code(52);
    std::iota(code.begin(), code.end(), 0);
    return GamePlayTool::MakeDeskData(code);
}
}  // namespace

// --- First start and reading ----------------------------------------------------------

TEST_F(SavedFiles, FirstStartWritesThePlayerFileAtOnceAndNoGameFile) {
    PlayerStat running = PlayerStat::FirstStart();
    files.LoadPlayer(running);
    PlayerStat written;
    // The player file is one line of JSON closed by a newline.
    ASSERT_TRUE(FromJsonLine(Read(files.playerdataFilePath), written));
    EXPECT_EQ(written.version, PlayerStat::CurrentVersion);
    EXPECT_EQ(written.Draw1RandomWinRate, 60);
    EXPECT_EQ(written.dailyDatas.Draw1Statuses.size(), 372u);
    EXPECT_EQ(Read(files.playerdataFilePath).back(), '\n');
    CurrentGameState state;
    EXPECT_FALSE(files.LoadGameState(state));
    // Asking for a saved game must not create its file.
    EXPECT_FALSE(std::filesystem::exists(files.currentGameStateFilePath));
}

// The file has ten marks for draw one and no list for draw three; both must come out with all 372
// slots, the added ones undone.
TEST_F(SavedFiles, ReadingKeepsRunningValuesForMissingKeysAndPadsDailyLists) {
    Write(files.playerdataFilePath,
          R"({"version":1,"Draw1":{"GamesPlayed":7},"dailyDatas":{"Draw1Statuses":[1,0,1,0,0,0,0,0,0,1]}})"
          "\nsecond line is ignored");
    PlayerStat running = PlayerStat::FirstStart();
    // The file has no Trophy key, so this value shows that loading leaves alone what the file does
    // not mention.
    running.Trophy = 9;
    files.LoadPlayer(running);
    EXPECT_EQ(running.Trophy, 9);
    EXPECT_EQ(running.Draw1.GamesPlayed, 7);
    ASSERT_EQ(running.dailyDatas.Draw1Statuses.size(), 372u);
    ASSERT_EQ(running.dailyDatas.Draw3Statuses.size(), 372u);
    EXPECT_EQ(running.dailyDatas.Draw1Statuses[0], DayStatus::done);
    EXPECT_EQ(running.dailyDatas.Draw1Statuses[9], DayStatus::done);
    EXPECT_EQ(running.dailyDatas.Draw1Statuses[10], DayStatus::undone);
}

TEST_F(SavedFiles, AGameRoundTripsWithItsHistory) {
    CurrentGameState game;
    game.deskData = Dealt();
    game.Score = 35;
    game.PlayTime = 12.5f;
    game.ModeStates = gamesModeState::Vegas;
    // Far beyond 32 bits, so a narrower type on the way to the file or back would change it.
    game.DayPlaying = 639000000000000000;
    game.deskDatahistory.emplace_back(Dealt(), 30, 1, 4, 8, Vector3{1, 2, 0}, cardStatus::topOfPile);
    ASSERT_TRUE(files.SaveGameState(game));
    CurrentGameState read;
    ASSERT_TRUE(files.LoadGameState(read));
    // Comparing the two as JSON covers the history and its snapshots without naming each field.
    EXPECT_EQ(ToJsonLine(read), ToJsonLine(game));
}

// --- Migration ---------------------------------------------------------------------

TEST_F(SavedFiles, AnOlderDataVersionClearsThemeChoicesAndSettingsButKeepsProgress) {
    settings.SetInt("loading_milestone", 3);
    settings.SetString("LastPlay", "x");
    Write(files.playerdataFilePath,
          R"({"version":3,"Draw1":{"GamesPlayed":5,"GamesWon":2},"dailyDatas":{"Draw3Statuses":[1]},)"
          R"("Trophy":2,"setting":{"LeftHand":true,"BgThemesIndex":4,"CardFaceIndex":2,"CardBackIndex":3,"EffectIndex":1}})");
    PlayerStat running = PlayerStat::FirstStart();
    // Migration is judged against the version in the running value, here 4 against the file's 3,
    // and that higher version is what remains after loading.
    running.version = 4;
    files.LoadPlayer(running);
    EXPECT_EQ(running.version, 4);
    EXPECT_EQ(running.setting.BgThemesIndex, 0);
    EXPECT_EQ(running.setting.CardFaceIndex, 0);
    EXPECT_EQ(running.setting.CardBackIndex, 0);
    EXPECT_EQ(running.setting.EffectIndex, 0);
    EXPECT_TRUE(running.setting.LeftHand);
    EXPECT_EQ(running.Draw1.GamesWon, 2);
    EXPECT_EQ(running.Trophy, 2);
    EXPECT_EQ(running.dailyDatas.Draw3Statuses[0], DayStatus::done);
    EXPECT_FALSE(settings.HasKey("loading_milestone"));
    // A second store opened on the same folder shows that the clearing reached the disk and not
    // only the store in memory.
    EXPECT_FALSE(SettingsStore(folder.Path()).HasKey("LastPlay"));
}

// The counterpart of the migration test: with equal versions the theme choice and the stored
// settings stay.
TEST_F(SavedFiles, TheSameDataVersionKeepsEverything) {
    settings.SetInt("loading_milestone", 3);
    Write(files.playerdataFilePath, R"({"version":1,"setting":{"BgThemesIndex":4}})");
    PlayerStat running = PlayerStat::FirstStart();
    files.LoadPlayer(running);
    EXPECT_EQ(running.setting.BgThemesIndex, 4);
    EXPECT_EQ(settings.GetInt("loading_milestone"), 3);
}

// --- Failures ----------------------------------------------------------------------

TEST_F(SavedFiles, AnUnreadablePlayerFileIsKeptAsideAndAFreshOneWritten) {
    // The first text breaks off inside a key. The third is valid JSON but a list, not an object,
    // and must be treated as unreadable all the same.
    const std::string broken[] = {R"({"version":1,"Draw1":{"GamesPl)", "\x01\x02 garbage \xff", "[1,2,3]", ""};
    for (const auto& text : broken) {
        // Clears away the previous round's file, so that the count below is of this round alone.
        for (auto& name : Corrupt()) std::filesystem::remove(folder.Path() + "/" + name);
        Write(files.playerdataFilePath, text);
        PlayerStat running = PlayerStat::FirstStart();
        files.LoadPlayer(running);
        auto aside = Corrupt();
        ASSERT_EQ(aside.size(), 1u) << text;
        // The file set aside keeps the unreadable text byte for byte.
        EXPECT_EQ(Read(folder.Path() + "/" + aside[0]), text);
        EXPECT_EQ(running.Draw1RandomWinRate, 60);
        PlayerStat fresh;
        EXPECT_TRUE(FromJsonLine(Read(files.playerdataFilePath), fresh));
        EXPECT_EQ(fresh.version, PlayerStat::CurrentVersion);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept as"));
    }
}

// The text breaks off after a complete Score of 5. That value must not slip into the running game,
// which keeps its 0.
TEST_F(SavedFiles, AnUnreadableGameFileIsKeptAsideAndNoGameIsRestored) {
    Write(files.currentGameStateFilePath, R"({"Score":5,"deskData":{"Piles":[)");
    CurrentGameState running;
    EXPECT_FALSE(files.LoadGameState(running));
    EXPECT_EQ(running.Score, 0);
    EXPECT_EQ(Corrupt().size(), 1u);
}

TEST_F(SavedFiles, ASaveInterruptedBeforeItsRenameLeavesTheLastGoodFile) {
    PlayerStat saved = PlayerStat::FirstStart();
    // Kept above the wins, because loading trims wins that exceed the games played.
    saved.Draw1.GamesPlayed = 12;
    saved.Draw1.GamesWon = 11;
    ASSERT_TRUE(files.SavePlayer(saved));
    // A crash after writing the temporary file but before renaming it.
    Write(files.playerdataFilePath + ".tmp", R"({"version":1,"Draw1":{"GamesWon":)");
    PlayerStat running = PlayerStat::FirstStart();
    // Loading looks only at the real file, so the half-written temporary one is neither read nor
    // set aside as corrupt.
    files.LoadPlayer(running);
    EXPECT_EQ(running.Draw1.GamesWon, 11);
    EXPECT_TRUE(Corrupt().empty());
    // The next save replaces the stale temporary file.
    ASSERT_TRUE(files.SavePlayer(running));
    // Saving ends by renaming the temporary file, so none is left behind.
    EXPECT_FALSE(std::filesystem::exists(files.playerdataFilePath + ".tmp"));
}

// --- Impossible values ----------------------------------------------------------------

TEST_F(SavedFiles, ImpossiblePlayerValuesAreClampedAndTrimmed) {
    Json statuses = Json::array();
    // Marks run 0, 1, 2 over and over. A 1 is done, the unknown 2 becomes undone, and everything
    // past slot 371 is cut off.
    for (int i = 0; i < 10000; ++i) statuses.push_back(i % 3);
    Json file = {{"version", 1},
                 {"Draw1", {{"GamesPlayed", -4}, {"GamesWon", 9}, {"TotalTime", -1}}},
                 {"Vegas", {{"MoneyCost", 104}}},
                 {"dailyDatas", {{"Draw1Statuses", statuses}}},
                 {"Trophy", -2},
                 {"Draw3RandomWinRate", 900},
                 {"setting", {{"CardBackIndex", -3}}}};
    Write(files.playerdataFilePath, file.dump());
    PlayerStat running = PlayerStat::FirstStart();
    files.LoadPlayer(running);
    EXPECT_EQ(running.Draw1.GamesPlayed, 0);
    // Nine wins cannot come from the zero games left after clamping, so they go to 0 as well.
    EXPECT_EQ(running.Draw1.GamesWon, 0);
    EXPECT_EQ(running.Draw1.TotalTime, 0);
    // The cost is kept as zero or a negative amount, such as -52 for one stake, so a positive one
    // is dropped.
    EXPECT_EQ(running.Vegas.MoneyCost, 0);
    ASSERT_EQ(running.dailyDatas.Draw1Statuses.size(), 372u);
    EXPECT_EQ(running.dailyDatas.Draw1Statuses[1], DayStatus::done);
    EXPECT_EQ(running.dailyDatas.Draw1Statuses[2], DayStatus::undone);
    EXPECT_EQ(running.Trophy, 0);
    EXPECT_EQ(running.Draw3RandomWinRate, 100);
    EXPECT_EQ(running.setting.CardBackIndex, 0);
}

TEST_F(SavedFiles, AGameWhoseDeskIsNotADealIsDroppedForANewDeal) {
    CurrentGameState game;
    game.deskData = Dealt();
    game.deskData.Piles[0]->_list[0]->ID = 5;  // card 5 twice, card 0 missing
    game.Score = 50;
    game.isPlaying = true;
    ASSERT_TRUE(files.SaveGameState(game));
    CurrentGameState running;
    // Still true, because the file itself could be read. A caller has to look at the empty desk to
    // know that a new deal is needed.
    EXPECT_TRUE(files.LoadGameState(running));
    EXPECT_EQ(running.deskData.CardCount(), 0);
    EXPECT_FALSE(running.isPlaying);
    EXPECT_EQ(running.Score, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "lies twice"));
}

// The history is first cut to its newest 300 entries, scores 5 to 304, and only then checked. The
// broken snapshot with score 304 drops out, leaving 299 entries from 5 to 303. Checking first
// would have kept score 4 as well.
TEST_F(SavedFiles, AnOversizedOrBrokenHistoryKeepsItsNewestPlayableSnapshots) {
    CurrentGameState game;
    game.deskData = Dealt();
    for (int i = 0; i < 305; ++i) game.deskDatahistory.emplace_back(Dealt(), i, 0, -1, -1, Vector3{}, cardStatus::inStock);
    // One card short, so this snapshot is no longer a full deal.
    game.deskDatahistory[304].deskData.Stock.pop_back();
    // No known mode has this number; loading falls back to Random.
    game.ModeStates = static_cast<gamesModeState>(9);
    game.Step = -3;
    game.deskData.Piles[2]->_list[1]->index = 40;  // wrong position fields are renumbered
    ASSERT_TRUE(files.SaveGameState(game));
    CurrentGameState running;
    ASSERT_TRUE(files.LoadGameState(running));
    ASSERT_EQ(running.deskDatahistory.size(), 299u);
    EXPECT_EQ(running.deskDatahistory.front().score, 5);
    EXPECT_EQ(running.deskDatahistory.back().score, 303);
    EXPECT_EQ(running.ModeStates, gamesModeState::Random);
    EXPECT_EQ(running.Step, 0);
    EXPECT_EQ(running.deskData.Piles[2]->_list[1]->index, 1);
}
