#include "server/Storage.h"

#include <algorithm>
#include <chrono>

// Index: 1. schema  2. wins and boards  3. events

namespace {
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs body inside a write transaction, rolling back when it throws.
template <class F> auto InWrite(SqlConnection& db, F&& body) {
    db.BeginWrite();
    try {
        auto result = body();
        db.Commit();
        return result;
    } catch (...) {
        db.Rollback();
        throw;
    }
}

// Schema steps by the version they lead to. @ID stands for the row id
// column, @KEYED for the clause that keeps a table in its key's order.
const std::vector<std::string>& Migrations() {
    static const std::vector<std::string> steps = {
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
        "CREATE INDEX events_by_name_day ON events (name, day)",
        // 2: the bests kept in their key's order, and boards read from their
        // indexes alone: each holds every column a board row shows.
        "CREATE TABLE best_by_player (draw INTEGER NOT NULL, deal INTEGER NOT NULL, player TEXT NOT NULL,"
        " name TEXT NOT NULL, score INTEGER NOT NULL, score_win BIGINT NOT NULL, moves INTEGER NOT NULL,"
        " moves_win BIGINT NOT NULL, PRIMARY KEY (draw, deal, player))@KEYED;"
        "INSERT INTO best_by_player SELECT draw, deal, player, name, score, score_win, moves, moves_win FROM best;"
        "DROP TABLE best;"
        "ALTER TABLE best_by_player RENAME TO best;"
        "CREATE INDEX best_by_score ON best (draw, deal, score DESC, score_win, player, name, moves);"
        "CREATE INDEX best_by_moves ON best (draw, deal, moves, moves_win, player, name, score)",
    };
    return steps;
}

std::string Replaced(std::string sql, std::string_view mark, const std::string& text) {
    for (size_t at = sql.find(mark); at != std::string::npos; at = sql.find(mark, at + text.size()))
        sql.replace(at, mark.size(), text);
    return sql;
}

// The backend's own words put in for the marks (@ID, @KEYED, @LAST).
std::string ForBackend(const std::string& sql, const SqlConnection& db) {
    return Replaced(Replaced(Replaced(sql, "@ID", db.RowIdColumn()), "@KEYED", db.KeyOrdered()), "@LAST",
                    db.LastRowId());
}

constexpr const char* InsertWin =
    "INSERT INTO wins (draw, deal, player, name, mode, score, moves, seconds, line, received)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)";
// The player's best on the deal: the higher score and the fewer moves, each
// with the win that made it (the one just inserted, @LAST, when it did better).
constexpr const char* KeepBest =
    "INSERT INTO best (draw, deal, player, name, score, score_win, moves, moves_win)"
    " VALUES ($1, $2, $3, $4, $5, @LAST, $6, @LAST) ON CONFLICT (draw, deal, player) DO UPDATE SET"
    " name = excluded.name,"
    " score_win = CASE WHEN excluded.score > best.score THEN excluded.score_win ELSE best.score_win END,"
    " score = CASE WHEN excluded.score > best.score THEN excluded.score ELSE best.score END,"
    " moves_win = CASE WHEN excluded.moves < best.moves THEN excluded.moves_win ELSE best.moves_win END,"
    " moves = CASE WHEN excluded.moves < best.moves THEN excluded.moves ELSE best.moves END";
// A rank is one more than the players who did better, counted on the board's
// index, so ties share a rank.
constexpr const char* ScoreRank =
    "SELECT COUNT(*) + 1 FROM best WHERE draw = $1 AND deal = $2 AND score >"
    " (SELECT score FROM best WHERE draw = $1 AND deal = $2 AND player = $3)";
// A board's first rows (kind 0) and the asking player's own row with its rank
// (kind 1), in one statement so both come from one state of the board. The
// tie-break column orders equal figures by the earlier win.
constexpr const char* BoardRows =
    "SELECT 0, player, name, score, moves, @TIE, 0 FROM (SELECT player, name, score, moves, @TIE FROM best"
    " WHERE draw = $1 AND deal = $2 ORDER BY @ORDER LIMIT $3) AS top"
    " UNION ALL SELECT 1, player, name, score, moves, @TIE, (SELECT COUNT(*) + 1 FROM best o"
    " WHERE o.draw = $1 AND o.deal = $2 AND @BETTER) FROM best b WHERE draw = $1 AND deal = $2 AND player = $4";

std::string BoardRowsFor(Board board) {
    const bool score = board == Board::Score;
    return Replaced(Replaced(Replaced(BoardRows, "@TIE", score ? "score_win" : "moves_win"), "@ORDER",
                             score ? "score DESC, score_win" : "moves, moves_win"),
                    "@BETTER", score ? "o.score > b.score" : "o.moves < b.moves");
}

BoardRow RowOf(const SqlRow& row, std::int64_t rank) {
    return BoardRow{rank, row[1], row[2], std::stoi(row[3]), std::stoi(row[4])};
}
}  // namespace

// --- 1. Schema ------------------------------------------------------------------

Storage::Storage(ConnectionPool::Opener open, int connections) : pool_(std::move(open), connections) {
    Migrate();
    auto db = pool_.Take();
    keepBest_ = ForBackend(KeepBest, *db);
    boardRows_[0] = BoardRowsFor(Board::Score);
    boardRows_[1] = BoardRowsFor(Board::Moves);
}

void Storage::Migrate() {
    auto db = pool_.Take();
    db->Script("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    InWrite(*db, [&] {
        if (*db->SchemaLock()) db->Script(db->SchemaLock());
        auto rows = db->Query("SELECT version FROM schema_version");
        if (rows.empty()) db->Query("INSERT INTO schema_version (version) VALUES (0)");
        const int stored = rows.empty() ? 0 : std::stoi(rows[0][0]);
        if (stored > SchemaVersion)
            throw SqlError("the database has schema version " + std::to_string(stored) + ", newer than this server's " +
                           std::to_string(SchemaVersion));
        const auto& steps = Migrations();
        for (int version = stored; version < SchemaVersion; ++version)
            db->Script(ForBackend(steps[static_cast<size_t>(version)], *db));
        db->Query("UPDATE schema_version SET version = $1", {std::int64_t{SchemaVersion}});
        return 0;
    });
}

int Storage::StoredSchemaVersion() {
    auto db = pool_.Take();
    auto rows = db->Query("SELECT version FROM schema_version");
    return rows.empty() ? 0 : std::stoi(rows[0][0]);
}

// --- 2. Wins and boards ------------------------------------------------------------

std::vector<SqlStatement> Storage::StoreWin(const VerifiedWin& win) const {
    return {{InsertWin,
             {std::int64_t{win.draw}, std::int64_t{win.deal}, win.player, win.name, std::int64_t{win.mode},
              std::int64_t{win.score}, std::int64_t{win.moves}, std::int64_t{win.seconds}, win.line, Now()}},
            {keepBest_,
             {std::int64_t{win.draw}, std::int64_t{win.deal}, win.player, win.name, std::int64_t{win.score},
              std::int64_t{win.moves}}}};
}

std::int64_t Storage::AddWin(const VerifiedWin& win) {
    std::vector<SqlStatement> statements = StoreWin(win);
    statements.push_back({ScoreRank, {std::int64_t{win.draw}, std::int64_t{win.deal}, win.player}});
    auto db = pool_.Take();
    return std::stoll(db->Transaction(statements).back().at(0).at(0));
}

void Storage::Import(const std::vector<VerifiedWin>& wins) {
    auto db = pool_.Take();
    InWrite(*db, [&] {
        for (const VerifiedWin& win : wins)
            for (const SqlStatement& statement : StoreWin(win)) db->Query(statement.sql, statement.params);
        return 0;
    });
}

// The board's rows come sorted here, not trusting the order of a union;
// consecutive equal figures share the first one's rank.
BoardPage Storage::ReadBoard(const BoardQuery& query) {
    const bool byScore = query.board == Board::Score;
    std::vector<SqlRow> rows;
    {
        auto db = pool_.Take();
        rows = db->Query(boardRows_[byScore ? 0 : 1], {std::int64_t{query.draw}, std::int64_t{query.deal},
                                                        std::int64_t{query.limit}, query.player});
    }
    BoardPage page;
    std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, const SqlRow*>> board;
    for (const SqlRow& row : rows) {
        if (row[0] == "1") page.me = RowOf(row, std::stoll(row[6]));
        else board.push_back({{(byScore ? -1 : 1) * std::stoll(row[byScore ? 3 : 4]), std::stoll(row[5])}, &row});
    }
    std::sort(board.begin(), board.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < board.size(); ++i) {
        const bool tie = i > 0 && board[i].first.first == board[i - 1].first.first;
        page.rows.push_back(RowOf(*board[i].second, tie ? page.rows.back().rank : static_cast<std::int64_t>(i + 1)));
    }
    return page;
}

// --- 3. Events --------------------------------------------------------------------

bool Storage::AddEvents(const std::string& batch, const std::vector<StoredEvent>& events) {
    auto db = pool_.Take();
    return InWrite(*db, [&] {
        auto fresh = db->Query(
            "INSERT INTO event_batches (batch, received) VALUES ($1, $2) ON CONFLICT DO NOTHING RETURNING batch",
            {batch, Now()});
        if (fresh.empty()) return false;
        for (const StoredEvent& event : events)
            db->Query("INSERT INTO events (batch, name, day, body) VALUES ($1, $2, $3, $4)",
                      {batch, event.name, event.day, event.body});
        return true;
    });
}

std::vector<EventCount> Storage::CountEvents() {
    auto db = pool_.Take();
    std::vector<EventCount> counts;
    for (auto& row : db->Query("SELECT name, day, COUNT(*) FROM events GROUP BY name, day ORDER BY day, name"))
        counts.push_back({row[0], row[1], std::stoll(row[2])});
    return counts;
}
