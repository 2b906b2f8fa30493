// solitaire-server as a real process on 127.0.0.1, over a temporary SQLite
// file and over a PostgreSQL server the tests start themselves: wins are
// replayed before they count, forgeries store nothing, event batches are
// kept once, and an accepted win survives the server being killed.

#include <csignal>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PostgresInstance.h"
#include "RunningServer.h"
#include "base/JsonRecord.h"
#include "model/CatalogueFile.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
enum class Backend { Sqlite, Postgres };

const GamePlayLvDatas& DrawOne() {
    // The catalogue is read at the first call and then shared, read-only, by all tests of the
    // process.
    static const GamePlayLvDatas catalogue = [] {
        GamePlayLvDatas c;
        CatalogueFile::ReadFile(SOLITAIRE_DATA_DIR "/draw1.catalogue", c);
        return c;
    }();
    return catalogue;
}

// Goes through text, so a line is sent in the form the project's own ToJson writes and can still
// be edited as nlohmann json.
json LineOf(const std::vector<MoveData>& line) { return json::parse(ToJson(line).dump()); }

// A complete, acceptable win for the tests to send as it is or to spoil in one place. It holds no
// score or move count: those figures in an answer are the server's own.
json Win(const std::string& player, int seconds, const std::vector<MoveData>& line) {
    return {{"player", player}, {"name", "Player " + player}, {"mode", 1}, {"seconds", seconds}, {"line", LineOf(line)}};
}

json Body(const httplib::Result& result) {
    // No answer gives null. With exceptions off, a body that is not JSON gives a discarded value
    // instead of throwing.
    return result ? json::parse(result->body, nullptr, false) : json();
}

// Every test runs once per backend. The PostgreSQL server is shared by the whole suite because
// starting it is slow, while each test gets a database or folder of its own, so no test sees
// another's rows.
class ServerTest : public testing::TestWithParam<Backend> {
protected:
    // The instance is static, so it is released here; otherwise it would run on until the
    // program's static objects are destroyed.
    static void TearDownTestSuite() { postgres_.reset(); }

    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("solitaire-server-test-" + std::to_string(getpid()) + "-" + std::to_string(++folders_));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        if (GetParam() == Backend::Postgres) {
            // A failed start leaves its reason in whyNoPostgres_, so later tests skip at once
            // instead of trying again.
            if (!postgres_ && whyNoPostgres_.empty()) postgres_ = PostgresInstance::Start(&whyNoPostgres_);
            // Skipping in SetUp leaves out the test body, but TearDown still runs and removes the
            // folder.
            if (!postgres_) GTEST_SKIP() << "PostgreSQL tests skipped: " << whyNoPostgres_;
            // The counter gives each test a new name: t1, t2 and so on.
            storage_ = {"--postgres", postgres_->CreateDatabase("t" + std::to_string(++databases_))};
        } else {
            storage_ = {"--data", (folder_ / "db").string()};
        }
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Every call within one test uses the same storage_, so a second server finds what the first
    // one stored. That is what the restart test rests on.
    std::unique_ptr<RunningServer> Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = storage_;
        args.insert(args.end(), {"--catalogues", SOLITAIRE_DATA_DIR, "--rate", "0"});
        args.insert(args.end(), extra.begin(), extra.end());
        auto server = std::make_unique<RunningServer>(args, (folder_ / "server.log").string());
        EXPECT_TRUE(server->Started()) << "see " << (folder_ / "server.log");
        return server;
    }

    // Reads draw one, deal 0 only; wins sent to another deal do not show here.
    static json Board(RunningServer& server, const std::string& query) {
        return Body(server.Client().Get("/leaderboard/1/0?" + query));
    }

    fs::path folder_;
    std::vector<std::string> storage_;
    static inline std::unique_ptr<PostgresInstance> postgres_;
    static inline std::string whyNoPostgres_;
    static inline int databases_ = 0;
    static inline int folders_ = 0;
};

TEST_P(ServerTest, RealWinIsAcceptedAndRankedOnBothBoards) {
    auto server = Start();
    const auto& line = DrawOne().data[0].WinMove;
    auto first = server->Client().Post("/leaderboard/1/0", Win("fast", 200, line).dump(), "application/json");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    const json fast = Body(first);
    EXPECT_EQ(fast["accepted"], true);
    EXPECT_EQ(fast["rank"], 1);
    EXPECT_GT(fast["moves"].get<int>(), 52);

    // The same line played slower earns a smaller time bonus: second on
    // score, level on moves.
    const json slow = Body(server->Client().Post("/leaderboard/1/0", Win("slow", 900, line).dump(), "application/json"));
    EXPECT_EQ(slow["rank"], 2);
    EXPECT_LT(slow["score"].get<int>(), fast["score"].get<int>());

    const json scores = Board(*server, "board=score&player=slow");
    ASSERT_EQ(scores["rows"].size(), 2u);
    EXPECT_EQ(scores["rows"][0]["player"], "fast");
    EXPECT_EQ(scores["rows"][0]["name"], "Player fast");
    EXPECT_EQ(scores["rows"][0]["score"], fast["score"]);
    EXPECT_EQ(scores["rows"][1]["rank"], 2);
    EXPECT_EQ(scores["me"]["player"], "slow");
    EXPECT_EQ(scores["me"]["rank"], 2);
    // Both players are level on moves, so with one row asked for the test checks the figures and
    // not which player is shown.
    const json moves = Board(*server, "board=moves&limit=1");
    ASSERT_EQ(moves["rows"].size(), 1u);
    EXPECT_EQ(moves["rows"][0]["rank"], 1);
    EXPECT_EQ(moves["rows"][0]["moves"], fast["moves"]);
    // "me" comes only when the query names a player.
    EXPECT_FALSE(moves.contains("me"));

    // A player's worse win does not replace their best; the name is the
    // latest one sent, as the board can show it.
    json worse = Win("fast", 3000, line);
    // The expected name shows the rules at work: leading blanks go, the tab and two spaces become
    // one space, and the emoji goes together with the blank before it. The quote and backslash
    // stay, so they must survive storage and JSON escaping.
    worse["name"] = "  Zoë\t  Ødegård \"q\\ \xF0\x9F\x98\x80";
    Body(server->Client().Post("/leaderboard/1/0", worse.dump(), "application/json"));
    const json me = Board(*server, "player=fast")["me"];
    EXPECT_EQ(me["score"], fast["score"]);
    EXPECT_EQ(me["name"], "Zoë Ødegård \"q\\");
}

TEST_P(ServerTest, ForgedWinsAreRefusedAndStoreNothing) {
    auto server = Start();
    const auto& line = DrawOne().data[0].WinMove;
    // Index of the first move that is not a stock turn, as the forgeries below need a move that
    // carries cards. The line must have one, or the loop would run off its end.
    size_t firstMove = 0;
    while (line[firstMove].IsStockTurn()) ++firstMove;
    auto illegal = line;
    // Gives a code from 0 to 6 that is never the old one: 2 becomes 5, 6 becomes 2.
    illegal[firstMove].to.LocationCode = (illegal[firstMove].to.LocationCode + 3) % 7;
    auto twice = line;
    // The copy goes right before the original, so the first of the two is legal and the second
    // finds its card already gone.
    twice.insert(twice.begin() + static_cast<long>(firstMove), line[firstMove]);
    auto shortLine = line;
    // Every remaining move is legal; only the win is missing.
    shortLine.pop_back();
    json claimed = Win("p", 200, line);
    // This win is real and is stored, but under deal 1, so the empty boards checked for deal 0 at
    // the end stay empty.
    const int realScore = Body(server->Client().Post("/leaderboard/1/1", Win("q", 200, DrawOne().data[1].WinMove).dump(),
                                                     "application/json"))["score"];
    claimed["score"] = realScore + 100;  // deal 1's figure would not fit deal 0 either
    json vegas = Win("p", 200, line);
    vegas["mode"] = 3;
    json badName = Win("p", 200, line);
    // A tab and two characters the board cannot show: nothing is left after cleaning, and an empty
    // name is refused.
    badName["name"] = "\t漢字";

    struct Case {
        const char* what;
        std::string path;
        std::string body;
        int status;
        // Ties each refusal to its cause; a case turned down for some other reason fails the test.
        std::string error;  // a part of the reason
    };
    // Each case departs from an acceptable win in one respect, so nothing else can explain the
    // refusal. Where a line is played on a deal it was not made for, only "move" is asked for,
    // since the point where it breaks depends on the cards.
    const Case cases[] = {
        {"an illegal move", "/leaderboard/1/0", Win("p", 200, illegal).dump(), 400, "is not a legal move"},
        {"a card moved twice", "/leaderboard/1/0", Win("p", 200, twice).dump(), 400, "is not a legal move"},
        {"a line that stops short", "/leaderboard/1/0", Win("p", 200, shortLine).dump(), 400, "ends before"},
        {"the line of another deal", "/leaderboard/1/0", Win("p", 200, DrawOne().data[1].WinMove).dump(), 400, "move"},
        {"a claimed score that differs", "/leaderboard/1/0", claimed.dump(), 400, "claimed score"},
        {"an implausible play time", "/leaderboard/1/0", Win("p", 2, line).dump(), 400, "not plausible"},
        {"a Vegas game", "/leaderboard/1/0", vegas.dump(), 400, "Vegas"},
        {"a name with nothing the board can show", "/leaderboard/1/0", badName.dump(), 400, "\"name\""},
        {"a body that is not JSON", "/leaderboard/1/0", "{\"player\": ", 400, "not JSON"},
        {"a move that is no move record", "/leaderboard/1/0",
         R"({"player":"p","name":"n","mode":1,"seconds":9,"line":[{"from":1}]})", 400, "move 1"},
        {"a deal the catalogue lacks", "/leaderboard/1/999999", Win("p", 200, line).dump(), 404, "no deal"},
        {"a draw mode that does not exist", "/leaderboard/2/0", Win("p", 200, line).dump(), 404, "draw"},
        {"a line of the draw-three catalogue's length", "/leaderboard/3/0", Win("p", 200, line).dump(), 400, "move"},
    };
    for (const Case& c : cases) {
        auto result = server->Client().Post(c.path, c.body, "application/json");
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
        EXPECT_NE(Body(result)["error"].get<std::string>().find(c.error), std::string::npos) << c.what << ": " << result->body;
    }
    // Both orderings are asked, since a refused win must reach neither.
    EXPECT_EQ(Board(*server, "board=score")["rows"].size(), 0u);
    EXPECT_EQ(Board(*server, "board=moves")["rows"].size(), 0u);
}

TEST_P(ServerTest, EventBatchSentTwiceIsStoredOnce) {
    auto server = Start();
    // The first time is midnight UTC and the second one second later, so they share a day; the
    // third is 86,400 s after the first and falls on the next. The second event has no "params",
    // which must be allowed.
    const json batch = {{"batch", "b-1"},
                        {"events",
                         {{{"event", "play_game_mode"}, {"time", 1767225600}, {"params", {{"mode_name", "Winning"}}}},
                          {{"event", "play_game_mode"}, {"time", 1767225601}},
                          {{"event", "win_level"}, {"time", 1767312000}}}}};
    const json first = Body(server->Client().Post("/events", batch.dump(), "application/json"));
    EXPECT_EQ(first["stored"], 3);
    EXPECT_EQ(first["duplicate"], false);
    // The same bytes again, as a client would send them after losing the answer. The batch id
    // marks them as known, and nothing is added.
    const json again = Body(server->Client().Post("/events", batch.dump(), "application/json"));
    EXPECT_EQ(again["stored"], 0);
    EXPECT_EQ(again["duplicate"], true);
    // The event has no name. The message counts events from 1.
    const json refused = Body(server->Client().Post("/events", R"({"batch":"b-2","events":[{"time":1}]})", "application/json"));
    EXPECT_NE(refused["error"].get<std::string>().find("event 1"), std::string::npos);

    const json summary = Body(server->Client().Get("/events/summary"));
    const json expected = json::parse(R"([{"name":"play_game_mode","day":"2026-01-01","count":2},
                                          {"name":"win_level","day":"2026-01-02","count":1}])");
    // Counts of 2 and 1 show that neither the repeated batch nor the refused one was added.
    EXPECT_EQ(summary["counts"], expected);
}

TEST_P(ServerTest, KilledServerLosesNoAcceptedWinAndSigtermStopsCleanly) {
    const auto& line = DrawOne().data[0].WinMove;
    json accepted;
    {
        // The inner block destroys the first server object before a second server opens the same
        // storage.
        auto server = Start();
        accepted = Body(server->Client().Post("/leaderboard/1/0", Win("kept", 200, line).dump(), "application/json"));
        ASSERT_EQ(accepted["accepted"], true);
        // SIGKILL leaves no time to flush or close anything, so the win must have been stored for
        // good before it was answered.
        server->Process().Signal(SIGKILL);
        // Wait gives the negated signal number for a process that a signal ended.
        EXPECT_EQ(server->Process().Wait(std::chrono::seconds(10)), -SIGKILL);
    }
    auto server = Start();
    const json board = Board(*server, "player=kept");
    ASSERT_EQ(board["rows"].size(), 1u);
    EXPECT_EQ(board["me"]["score"], accepted["score"]);
    server->Process().Signal(SIGTERM);
    // Exit status 0 means the program caught SIGTERM and ended by itself; dying of the signal
    // would give a negative number.
    EXPECT_EQ(server->Process().Wait(std::chrono::seconds(10)), 0);
}

TEST_P(ServerTest, ConfigurationDocumentIsServed) {
    const fs::path config = folder_ / "config.json";
    // Written and closed before the start, because the path is handed over on the command line.
    std::ofstream(config) << R"({"interstitial_interval": 90, "Server_Url": "http://127.0.0.1"})";
    auto server = Start({"--config", config.string()});
    auto result = server->Client().Get("/config");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(Body(result)["interstitial_interval"], 90);
}

// The function names the instances, so a test is listed and filtered by its backend and not by 0
// or 1. gtest allows only letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Backends, ServerTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });
}  // namespace
