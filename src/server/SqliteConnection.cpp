#include "server/SqliteConnection.h"

#include <sqlite3.h>

namespace {
constexpr int BusyTimeoutMs = 5000;  // a writer waits this long for another's commit
// Reads go through a map of the file rather than a copy per page, and each
// connection keeps the pages it used.
constexpr const char* Settings =
    "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; PRAGMA mmap_size=1073741824;"
    " PRAGMA cache_size=-16384; PRAGMA temp_store=MEMORY";
// The log is copied back into the file once it holds this many pages (16 MB;
// SQLite's own default is 1,000), so pages written again and again in
// between are copied once.
constexpr int CheckpointPages = 16000;

// After each commit: how many pages the log holds.
int CountLog(void* connection, sqlite3*, const char*, int pages) {
    *static_cast<int*>(connection) = pages;
    return SQLITE_OK;
}

// SQLite's memory statistics take a lock shared by every connection on each
// allocation; the server reads none of them. Only possible before SQLite
// starts, so a process that started it already keeps them.
void LeaveOutMemoryStatistics() {
    static const int once = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)once;
}
}  // namespace

void SqliteConnection::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteConnection::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteConnection::SqliteConnection(const std::string& path, std::shared_ptr<std::mutex> writers)
    : writers_(std::move(writers)) {
    LeaveOutMemoryStatistics();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK) Fail("cannot open " + path);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    Script(Settings);
    // In place of SQLite's own checkpoints, which would run inside the commit.
    sqlite3_wal_hook(db, CountLog, &logPages_);
}

void SqliteConnection::Fail(const std::string& what) const {
    throw SqlError("SQLite: " + what + ": " + (db_ ? sqlite3_errmsg(db_.get()) : "out of memory"));
}

SqliteConnection::Prepared& SqliteConnection::Prepare(std::string_view sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        Fail("cannot prepare \"" + std::string(sql) + "\"");
    Prepared prepared{std::unique_ptr<sqlite3_stmt, FinalizeStatement>(statement), {}};
    // Parameters are named $1, $2, ... in the text, as PostgreSQL numbers them.
    for (int k = 1;; ++k) {
        const int at = sqlite3_bind_parameter_index(statement, ("$" + std::to_string(k)).c_str());
        if (at == 0) break;
        prepared.slots.push_back(at);
    }
    return statements_.emplace(std::string(sql), std::move(prepared)).first->second;
}

void SqliteConnection::Bind(const Prepared& prepared, const std::vector<SqlValue>& params) {
    sqlite3_stmt* statement = prepared.statement.get();
    for (size_t i = 0; i < params.size() && i < prepared.slots.size(); ++i) {
        const int at = prepared.slots[i];
        const auto* text = std::get_if<std::string>(&params[i]);
        const int rc = text ? sqlite3_bind_text(statement, at, text->data(), static_cast<int>(text->size()), SQLITE_STATIC)
                            : sqlite3_bind_int64(statement, at, std::get<std::int64_t>(params[i]));
        if (rc != SQLITE_OK) Fail("cannot bind $" + std::to_string(i + 1));
    }
}

std::vector<SqlRow> SqliteConnection::Query(std::string_view sql, const std::vector<SqlValue>& params) {
    Prepared& prepared = Prepare(sql);
    sqlite3_stmt* statement = prepared.statement.get();
    // Bound texts are the caller's (SQLITE_STATIC): the statement lets go of them before returning.
    struct Reset {
        sqlite3_stmt* statement;
        ~Reset() {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
    } reset{statement};
    Bind(prepared, params);
    std::vector<SqlRow> rows;
    const int columns = sqlite3_column_count(statement);
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail("\"" + std::string(sql) + "\" failed");
        SqlRow& row = rows.emplace_back();
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, c)));
        }
    }
    return rows;
}

void SqliteConnection::BeginWrite() {
    if (writers_) writing_ = std::unique_lock(*writers_);
    try {
        Query("BEGIN IMMEDIATE");
    } catch (...) {
        if (writing_) writing_.unlock();
        throw;
    }
}

// The checkpoint, which syncs the disk, runs once the next writer may go on.
void SqliteConnection::Commit() {
    Query("COMMIT");
    if (writing_) writing_.unlock();
    if (logPages_ < CheckpointPages) return;
    logPages_ = 0;
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// A failed COMMIT leaves the transaction open: the rollback ends it, and the lock with it.
void SqliteConnection::Rollback() {
    struct Release {
        std::unique_lock<std::mutex>& lock;
        ~Release() {
            if (lock) lock.unlock();
        }
    } release{writing_};
    Query("ROLLBACK");
}

std::vector<std::vector<SqlRow>> SqliteConnection::Transaction(const std::vector<SqlStatement>& statements) {
    std::vector<std::vector<SqlRow>> results;
    BeginWrite();
    try {
        for (const SqlStatement& statement : statements) results.push_back(Query(statement.sql, statement.params));
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
    return results;
}

void SqliteConnection::Script(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw SqlError("SQLite: " + text);
    }
}
