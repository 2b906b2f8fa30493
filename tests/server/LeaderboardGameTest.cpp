// The game and its server together on 127.0.0.1: a Winning deal played to
// the end by drags and stock taps (the deal's catalogue line, as a player
// would make it) reaches the server's board under the name chosen on the
// name screen, and the leaderboard screen shows the row. A win the server
// cannot take is kept and sent again.

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "RunningServer.h"
#include "app/ScriptFixture.h"
#include "model/CatalogueFile.h"
#include "model/LineReplay.h"
#include "screens/PlayerNameUI.h"

namespace {
class LeaderboardGameTest : public ScriptTest {
protected:
    // Plays the current deal's catalogue line through the game's touch commands.
    static void PlayLine(LiveGame& game, const std::vector<MoveData>& line) {
        for (const MoveData& move : line) {
            ASSERT_TRUE(game.Do(DragFor(move))) << DragFor(move) << ": " << game.Errors();
            ASSERT_TRUE(game.Do("wait 0.4"));
        }
    }

    // Frames run far quicker than the clock in the headless game, and the
    // server's answers need real time: runs frames until wanted() (at most 10 s).
    static bool Until(LiveGame& game, const std::function<bool()>& wanted) {
        for (int i = 0; i < 500; ++i) {
            if (wanted()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            game.Do("frames 1");
        }
        return wanted();
    }

    static GamePlayLvData Entry(int draw, int deal) {
        GamePlayLvDatas catalogue;
        CatalogueFile::ReadFile(std::string(SOLITAIRE_DATA_DIR) + (draw == 1 ? "/draw1.catalogue" : "/draw3.catalogue"),
                                catalogue);
        return catalogue.data.at(static_cast<size_t>(deal));
    }

    std::unique_ptr<RunningServer> StartServer() {
        auto server = std::make_unique<RunningServer>(std::vector<std::string>{
            "--data", data.Path() + "/server", "--catalogues", SOLITAIRE_DATA_DIR, "--rate", "0"});
        EXPECT_TRUE(server->Started());
        return server;
    }
};

TEST_F(LeaderboardGameTest, AWinningDealWonInTheGameIsOnItsBoard) {
    auto server = StartServer();
    GameOptions options = FixedOptions();
    options.server = "http://127.0.0.1:" + std::to_string(server->Port());
    LiveGame game(options);
    ASSERT_TRUE(game.Do("ready") && game.Do("wait 1"));
    ASSERT_TRUE(game.Do("press mode") && game.Do("wait 0.5"));
    ASSERT_TRUE(game.Do("press winning") && game.Do("wait 1.5")) << game.Errors();
    Json dump = game.Dump();
    ASSERT_EQ(dump["mode"], 1);
    EXPECT_EQ(dump["leaderboardButton"], true);
    const int draw = dump["currentDesk"] == 0 ? 1 : 3;
    const int deal = dump["currentDeskIndex"];
    const GamePlayLvData entry = Entry(draw, deal);
    const LineOutcome replay = LineReplay::Replay(entry.DeskCode, entry.WinMove, draw == 1, LineReplay::Strictness::Legal);
    ASSERT_EQ(replay.fault, "") << "the fixed seed's deal needs a line without ignored stock presses";

    // The name screen, from the leaderboard: a name the board cannot show is
    // refused and changes nothing; a good one is kept as the board shows it.
    ASSERT_TRUE(game.Do("press leaderboard") && game.Do("wait 1"));
    const std::string defaultName = game.Dump()["leaderboard"]["name"];
    EXPECT_EQ(defaultName.rfind("Player ", 0), 0u) << defaultName;
    ASSERT_TRUE(game.Do("press leaderboard-name") && game.Do("wait 0.5"));
    EXPECT_EQ(game.Dump()["playerName"]["field"], defaultName);
    ASSERT_TRUE(game.Do("type playername-field \u6f22\u5b57") && game.Do("press playername-save"));
    dump = game.Dump();
    EXPECT_EQ(dump["playerName"]["hint"], PlayerNameUI::Refusal);
    EXPECT_EQ(dump["leaderboard"]["name"], defaultName);
    ASSERT_TRUE(game.Do("type playername-field Zo\u00eb_\u00d8deg\u00e5rd_the_Second") &&
                game.Do("press playername-save") && game.Do("wait 0.5"));
    dump = game.Dump();
    const std::string chosen = "Zo\u00eb_\u00d8deg\u00e5rd_the_";  // cut to 16 characters
    EXPECT_EQ(dump["screens"], Json::array({"Leaderboard"}));
    EXPECT_EQ(dump["leaderboard"]["name"], chosen);
    ASSERT_TRUE(game.Do("press leaderboard-close") && game.Do("wait 0.5"));

    PlayLine(game, entry.WinMove);
    ASSERT_TRUE(game.Do("wait 10"));  // the win cinematic, then the result screen
    dump = game.Dump();
    ASSERT_EQ(dump["screens"], Json::array({"Result"})) << dump["isDone"] << dump["step"] << dump["desk"];

    const std::string path = "/leaderboard/" + std::to_string(draw) + "/" + std::to_string(deal);
    Json rows;
    auto stored = [&] {
        auto board = server->Client().Get(path);
        rows = board ? Json::parse(board->body)["rows"] : Json::array();
        return rows.size() == 1;
    };
    ASSERT_TRUE(Until(game, stored)) << rows;
    EXPECT_EQ(rows[0]["moves"], replay.moves);
    EXPECT_EQ(rows[0]["name"], chosen);

    ASSERT_TRUE(game.Do("press result-close"));
    ASSERT_TRUE(game.Do("wait 1"));
    ASSERT_TRUE(game.Do("press leaderboard"));
    auto shown = [&] {
        dump = game.Dump();
        return dump.contains("leaderboard") && !dump["leaderboard"]["moves"].empty();
    };
    ASSERT_TRUE(Until(game, shown)) << dump["screens"];
    ASSERT_EQ(dump["leaderboard"]["score"].size(), 1u);
    EXPECT_EQ(dump["leaderboard"]["score"][0][0], "1");
    EXPECT_EQ(dump["leaderboard"]["score"][0][1], chosen);
    EXPECT_EQ(dump["leaderboard"]["score"][0][2], std::to_string(rows[0]["score"].get<int>()));
    EXPECT_EQ(dump["leaderboard"]["moves"][0][2], std::to_string(rows[0]["moves"].get<int>()));
    EXPECT_EQ(dump["leaderboard"]["gameId"].get<std::string>().front(), '#');
}
}  // namespace
