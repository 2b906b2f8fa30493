#pragma once
// The embedded backend: one SQLite file shared by the server's threads, each
// holding its own connection. Write-ahead logging lets readers run while one
// writer commits. synchronous=NORMAL: a commit is in the log file before it
// returns, so it survives the server process being killed; only a crash of
// the whole machine can lose the last commits before a checkpoint (FULL
// would sync the disk on every commit for that).

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteConnection : public SqlConnection {
public:
    // writers: the lock of this file's writers in this process (none: the file's locks alone).
    explicit SqliteConnection(const std::string& path, std::shared_ptr<std::mutex> writers = nullptr);

    std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params = {}) override;
    std::vector<std::vector<SqlRow>> Transaction(const std::vector<SqlStatement>& statements) override;
    void Script(const std::string& sql) override;
    void BeginWrite() override;
    void Commit() override;
    void Rollback() override;
    const char* RowIdColumn() const override { return "INTEGER PRIMARY KEY"; }
    const char* LastRowId() const override { return "last_insert_rowid()"; }
    const char* KeyOrdered() const override { return " WITHOUT ROWID"; }
    const char* SchemaLock() const override { return ""; }  // BEGIN IMMEDIATE holds the file

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    // A prepared text, and where its $1, $2, ... sit among its parameters.
    struct Prepared {
        std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement;
        std::vector<int> slots;
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    Prepared& Prepare(std::string_view sql);
    void Bind(const Prepared& prepared, const std::vector<SqlValue>& params);
    [[noreturn]] void Fail(const std::string& what) const;

    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::shared_ptr<std::mutex> writers_;
    std::unique_lock<std::mutex> writing_;  // held from BeginWrite to Commit or Rollback
    int logPages_ = 0;                      // in the log after this connection's last commit
    std::unordered_map<std::string, Prepared, TextHash, std::equal_to<>> statements_;
};
