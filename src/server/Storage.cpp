#include "server/Storage.h"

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

// Schema steps by the version they lead to; @ID stands for the row id column.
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
    };
    return steps;
}

std::string WithRowId(std::string sql, const std::string& column) {
    for (size_t at = sql.find("@ID"); at != std::string::npos; at = sql.find("@ID", at + column.size()))
        sql.replace(at, 3, column);
    return sql;
}

// The win itself, and the player's best on its deal: the higher score and
// the fewer moves, each with the win that made it.
void StoreWin(SqlConnection& db, const VerifiedWin& win) {
    const auto id = db.Query(
        "INSERT INTO wins (draw, deal, player, name, mode, score, moves, seconds, line, received)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) RETURNING id",
        {std::int64_t{win.draw}, std::int64_t{win.deal}, win.player, win.name, std::int64_t{win.mode},
         std::int64_t{win.score}, std::int64_t{win.moves}, std::int64_t{win.seconds}, win.line, Now()});
    db.Query(
        "INSERT INTO best (draw, deal, player, name, score, score_win, moves, moves_win)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, $6) ON CONFLICT (draw, deal, player) DO UPDATE SET"
        " name = excluded.name,"
        " score_win = CASE WHEN excluded.score > best.score THEN excluded.score_win ELSE best.score_win END,"
        " score = CASE WHEN excluded.score > best.score THEN excluded.score ELSE best.score END,"
        " moves_win = CASE WHEN excluded.moves < best.moves THEN excluded.moves_win ELSE best.moves_win END,"
        " moves = CASE WHEN excluded.moves < best.moves THEN excluded.moves ELSE best.moves END",
        {std::int64_t{win.draw}, std::int64_t{win.deal}, win.player, win.name, std::int64_t{win.score},
         std::stoll(id.at(0).at(0)), std::int64_t{win.moves}});
}

// The player's row with its rank: one more than the players who did better
// (a higher score, or fewer moves), so ties share a rank.
std::optional<BoardRow> PlayerRow(SqlConnection& db, int draw, int deal, const std::string& player, Board board) {
    const std::string better = board == Board::Score ? "o.score > b.score" : "o.moves < b.moves";
    auto rows = db.Query("SELECT b.player, b.name, b.score, b.moves, (SELECT COUNT(*) + 1 FROM best o"
                         " WHERE o.draw = b.draw AND o.deal = b.deal AND " + better +
                             ") FROM best b WHERE b.draw = $1 AND b.deal = $2 AND b.player = $3",
                         {std::int64_t{draw}, std::int64_t{deal}, player});
    if (rows.empty()) return std::nullopt;
    return BoardRow{std::stoll(rows[0][4]), rows[0][0], rows[0][1], std::stoi(rows[0][2]), std::stoi(rows[0][3])};
}
}  // namespace

// --- 1. Schema ------------------------------------------------------------------

Storage::Storage(ConnectionPool::Opener open) : pool_(std::move(open)) { Migrate(); }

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
            db->Script(WithRowId(steps[static_cast<size_t>(version)], db->RowIdColumn()));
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

std::int64_t Storage::AddWin(const VerifiedWin& win) {
    auto db = pool_.Take();
    return InWrite(*db, [&] {
        StoreWin(*db, win);
        return PlayerRow(*db, win.draw, win.deal, win.player, Board::Score).value().rank;
    });
}

void Storage::Import(const std::vector<VerifiedWin>& wins) {
    auto db = pool_.Take();
    InWrite(*db, [&] {
        for (const VerifiedWin& win : wins) StoreWin(*db, win);
        return 0;
    });
}

BoardPage Storage::ReadBoard(const BoardQuery& query) {
    auto db = pool_.Take();
    const std::string order = query.board == Board::Score ? "score DESC, score_win" : "moves, moves_win";
    BoardPage page;
    auto rows = db->Query("SELECT player, name, score, moves FROM best WHERE draw = $1 AND deal = $2 ORDER BY " +
                              order + " LIMIT $3",
                          {std::int64_t{query.draw}, std::int64_t{query.deal}, std::int64_t{query.limit}});
    for (size_t i = 0; i < rows.size(); ++i) {
        BoardRow row{static_cast<std::int64_t>(i + 1), rows[i][0], rows[i][1], std::stoi(rows[i][2]),
                     std::stoi(rows[i][3])};
        const bool tie = i > 0 && (query.board == Board::Score ? row.score == page.rows.back().score
                                                               : row.moves == page.rows.back().moves);
        if (tie) row.rank = page.rows.back().rank;
        page.rows.push_back(std::move(row));
    }
    if (query.player.empty()) return page;
    page.me = PlayerRow(*db, query.draw, query.deal, query.player, query.board);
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
