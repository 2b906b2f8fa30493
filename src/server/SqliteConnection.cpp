#include "server/SqliteConnection.h"

#include <sqlite3.h>

namespace {
constexpr int BusyTimeoutMs = 5000;  // a writer waits this long for another's commit
}

void SqliteConnection::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteConnection::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqliteConnection::SqliteConnection(const std::string& path) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK) Fail("cannot open " + path);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    Script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON");
}

void SqliteConnection::Fail(const std::string& what) const {
    throw SqlError("SQLite: " + what + ": " + (db_ ? sqlite3_errmsg(db_.get()) : "out of memory"));
}

sqlite3_stmt* SqliteConnection::Prepared(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) {
        sqlite3_reset(found->second.get());
        sqlite3_clear_bindings(found->second.get());
        return found->second.get();
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
        Fail("cannot prepare \"" + sql + "\"");
    return statements_.emplace(sql, Statement(statement)).first->second.get();
}

// Parameters are named $1, $2, ... in the text, as PostgreSQL numbers them.
void SqliteConnection::Bind(sqlite3_stmt* statement, const std::vector<SqlValue>& params) {
    for (size_t i = 0; i < params.size(); ++i) {
        const std::string name = "$" + std::to_string(i + 1);
        const int at = sqlite3_bind_parameter_index(statement, name.c_str());
        if (at == 0) continue;
        const int rc = std::holds_alternative<std::int64_t>(params[i])
                           ? sqlite3_bind_int64(statement, at, std::get<std::int64_t>(params[i]))
                           : sqlite3_bind_text(statement, at, std::get<std::string>(params[i]).c_str(),
                                               static_cast<int>(std::get<std::string>(params[i]).size()),
                                               SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) Fail("cannot bind " + name);
    }
}

std::vector<SqlRow> SqliteConnection::Query(const std::string& sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* statement = Prepared(sql);
    Bind(statement, params);
    std::vector<SqlRow> rows;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            sqlite3_reset(statement);
            Fail("\"" + sql + "\" failed");
        }
        SqlRow row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.emplace_back(text ? text : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return rows;
}

void SqliteConnection::Script(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw SqlError("SQLite: " + text);
    }
}
