#pragma once
// The embedded backend: one SQLite file shared by the server's threads, each
// holding its own connection. Write-ahead logging lets readers run while one
// writer commits; a committed transaction survives the process being killed.

#include <map>
#include <memory>
#include <string>

#include "server/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path);

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void Script(const std::string& sql) override;
    void BeginWrite() override { Query("BEGIN IMMEDIATE"); }
    const char* RowIdColumn() const override { return "INTEGER PRIMARY KEY"; }
    const char* SchemaLock() const override { return ""; }  // BEGIN IMMEDIATE holds the file

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    sqlite3_stmt* Prepared(const std::string& sql);
    void Bind(sqlite3_stmt* statement, const std::vector<SqlValue>& params);
    [[noreturn]] void Fail(const std::string& what) const;

    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::map<std::string, Statement> statements_;  // prepared once per text, reused
};
