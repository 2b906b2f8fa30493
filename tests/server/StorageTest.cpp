// The storage in-process over both backends: a transaction that fails part
// way stores nothing and leaves its connection usable, and a database of an
// older schema is migrated with its boards intact.

#include <filesystem>

#include <gtest/gtest.h>

#include "PostgresInstance.h"
#include "server/PostgresConnection.h"
#include "server/SqliteConnection.h"
#include "server/Storage.h"

namespace fs = std::filesystem;

namespace {
enum class Backend { Sqlite, Postgres };

// The first schema, as servers before the second one made it, with two bests on deal 4.
constexpr const char* FirstSchema =
    "CREATE TABLE schema_version (version INTEGER NOT NULL);"
    "INSERT INTO schema_version (version) VALUES (1);"
    "CREATE TABLE wins (id @ID, draw INTEGER NOT NULL, deal INTEGER NOT NULL, player TEXT NOT NULL,"
    " name TEXT NOT NULL, mode INTEGER NOT NULL, score INTEGER NOT NULL, moves INTEGER NOT NULL,"
    " seconds INTEGER NOT NULL, line TEXT NOT NULL, received BIGINT NOT NULL);"
    "CREATE TABLE best (draw INTEGER NOT NULL, deal INTEGER NOT NULL, player TEXT NOT NULL, name TEXT NOT NULL,"
    " score INTEGER NOT NULL, score_win BIGINT NOT NULL, moves INTEGER NOT NULL, moves_win BIGINT NOT NULL,"
    " PRIMARY KEY (draw, deal, player));"
    "CREATE INDEX best_by_score ON best (draw, deal, score DESC, score_win);"
    "CREATE INDEX best_by_moves ON best (draw, deal, moves, moves_win);"
    "CREATE TABLE event_batches (batch TEXT PRIMARY KEY, received BIGINT NOT NULL);"
    "CREATE TABLE events (id @ID, batch TEXT NOT NULL REFERENCES event_batches (batch), name TEXT NOT NULL,"
    " day TEXT NOT NULL, body TEXT NOT NULL);"
    "INSERT INTO best VALUES (1, 4, 'ann', 'Ann', 900, 1, 120, 1), (1, 4, 'bob', 'Bob', 1500, 2, 130, 2)";

// Gives each test its own empty database on the backend named by the parameter. Tests reach it
// only through open_, which makes a new connection to that same database at each call, so what one
// connection stores can be read by the next.
class StorageTest : public testing::TestWithParam<Backend> {
protected:
    // The server is shared by the whole suite, so it is released after the last test, not in
    // TearDown.
    static void TearDownTestSuite() { postgres_.reset(); }

    void SetUp() override {
        if (GetParam() == Backend::Postgres) {
            // The server starts on the first PostgreSQL test and is reused by later ones. A reason
            // left by a failed start keeps later tests from trying again; they skip with the same
            // text.
            if (!postgres_ && whyNoPostgres_.empty()) postgres_ = PostgresInstance::Start(&whyNoPostgres_);
            if (!postgres_) GTEST_SKIP() << "PostgreSQL tests skipped: " << whyNoPostgres_;
            // The counter rises before use, giving storage1, storage2 and so on, so tests sharing
            // the server never meet each other's tables.
            const std::string conninfo = postgres_->CreateDatabase("storage" + std::to_string(++databases_));
            open_ = [conninfo] { return std::make_unique<PostgresConnection>(conninfo); };
        } else {
            // The process id keeps test processes running at the same time apart.
            folder_ = fs::temp_directory_path() / ("solitaire-storage-test-" + std::to_string(getpid()));
            // A folder left by an aborted run could hold tables already, and the plain CREATE
            // TABLE statements of the tests would then fail.
            fs::remove_all(folder_);
            fs::create_directories(folder_);
            const std::string file = (folder_ / "s.sqlite").string();
            open_ = [file] { return std::make_unique<SqliteConnection>(file); };
        }
    }
    void TearDown() override {
        // folder_ is set on the SQLite path only; it stays empty for PostgreSQL and for skipped
        // tests, for which TearDown runs as well.
        if (!folder_.empty()) fs::remove_all(folder_);
    }

    fs::path folder_;
    ConnectionPool::Opener open_;
    // Static, because GoogleTest builds a new fixture object for each test while the server, the
    // skip reason and the counter must outlive it.
    static inline std::unique_ptr<PostgresInstance> postgres_;
    static inline std::string whyNoPostgres_;
    static inline int databases_ = 0;
};

TEST_P(StorageTest, FailedTransactionStoresNothingAndTheConnectionGoesOn) {
    auto db = open_();
    db->Script("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT NOT NULL)");
    const std::vector<SqlStatement> failing = {
        {"INSERT INTO t (k, v) VALUES ($1, $2)", {std::int64_t{1}, std::string("one")}},
        {"INSERT INTO t (k, v) VALUES ($1, $2)", {std::int64_t{1}, std::string("again")}},  // the same key
        {"INSERT INTO t (k, v) VALUES ($1, $2)", {std::int64_t{2}, std::string("two")}},
    };
    // The second insert breaks the primary key after the first has succeeded. A count of 0
    // therefore proves both that key 1 was rolled back and that the valid insert of key 2 left
    // nothing.
    EXPECT_THROW(db->Transaction(failing), SqlError);
    EXPECT_EQ(db->Query("SELECT COUNT(*) FROM t")[0][0], "0");

    // Same connection on purpose: PostgreSQL refuses further statements while a failed transaction
    // is still open, so this passes only if the failure was rolled back.
    const auto results = db->Transaction({{"INSERT INTO t (k, v) VALUES ($1, $2)", {std::int64_t{3}, std::string("three")}},
                                          {"SELECT v FROM t WHERE k = $1", {std::int64_t{3}}}});
    // There is one result per statement, the insert included, so the rows of the SELECT are at
    // index 1.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], std::vector<SqlRow>{{"three"}});
}

TEST_P(StorageTest, FirstSchemaIsMigratedWithItsBoards) {
    {
        // The inner block closes this connection before the storage opens its own on the same
        // database.
        auto db = open_();
        std::string schema = FirstSchema;
        // Each backend declares its row id differently. The loop replaces both @ID marks and ends
        // only because the replacement text does not contain the mark itself.
        for (size_t at; (at = schema.find("@ID")) != std::string::npos;) schema.replace(at, 3, db->RowIdColumn());
        db->Script(schema);
    }
    Storage storage(open_);
    EXPECT_EQ(storage.StoredSchemaVersion(), Storage::SchemaVersion);
    const BoardPage scores = storage.ReadBoard({1, 4, Board::Score, 20, "ann"});
    ASSERT_EQ(scores.rows.size(), 2u);
    // Bob's 1500 beats Ann's 900, so Ann is second here; by moves her 120 beats his 130 and she
    // leads.
    EXPECT_EQ(scores.rows[0].player, "bob");
    ASSERT_TRUE(scores.me);
    EXPECT_EQ(scores.me->rank, 2);
    EXPECT_EQ(storage.ReadBoard({1, 4, Board::Moves, 20, ""}).rows[0].name, "Ann");

    // A better win after the migration moves the player up and keeps the name it brings.
    EXPECT_EQ(storage.AddWin({1, 4, "ann", "Ann B", 1, 1600, 125, 200, "00"}), 1);
    const BoardPage after = storage.ReadBoard({1, 4, Board::Score, 20, ""});
    EXPECT_EQ(after.rows[0].name, "Ann B");
    // The two bests are kept apart: 1600 replaces 900, but 125 moves do not beat 120, so one row
    // can join figures from two wins.
    EXPECT_EQ(after.rows[0].moves, 120) << "the fewest moves stay those of the earlier win";
}

TEST_P(StorageTest, TiesShareARankAndTheEarlierWinComesFirst) {
    Storage storage(open_);
    const struct {
        const char* player;
        int score, moves;
    } wins[] = {{"a", 800, 150}, {"b", 1200, 140}, {"c", 1200, 100}, {"d", 500, 140}, {"e", 1200, 160}};
    for (const auto& win : wins) storage.AddWin({3, 7, win.player, win.player, 1, win.score, win.moves, 300, "00"});
    // Flattens a page into (player, rank) pairs, with the asking player's own row last under
    // "me:". A player without a row gives "me:" and 0.
    auto ranks = [&](Board board, const char* me) {
        const BoardPage page = storage.ReadBoard({3, 7, board, 4, me});
        std::vector<std::pair<std::string, std::int64_t>> shown;
        for (const BoardRow& row : page.rows) shown.emplace_back(row.player, row.rank);
        shown.emplace_back("me:" + (page.me ? page.me->player : ""), page.me ? page.me->rank : 0);
        return shown;
    };
    using Ranks = std::vector<std::pair<std::string, std::int64_t>>;
    // Three wins at 1200 share rank 1 in the order they were added, so 800 gets rank 4, not 2. The
    // page holds four rows; d, fifth with 500, appears only as the asking player.
    EXPECT_EQ(ranks(Board::Score, "d"), (Ranks{{"b", 1}, {"c", 1}, {"e", 1}, {"a", 4}, {"me:d", 5}}));
    // Fewer moves rank higher: 100, then 140 twice at rank 2, then 150 at rank 4 and 160 at rank
    // 5.
    EXPECT_EQ(ranks(Board::Moves, "e"), (Ranks{{"c", 1}, {"b", 2}, {"d", 2}, {"a", 4}, {"me:e", 5}}));
    EXPECT_EQ(ranks(Board::Moves, "nobody"), (Ranks{{"c", 1}, {"b", 2}, {"d", 2}, {"a", 4}, {"me:", 0}}));
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });
}  // namespace
