#pragma once
// One connection to the database, as the storage needs it: statements with
// numbered parameters ($1, $2, ...) whose values are always bound, never
// spliced into the text, and rows read back as text (NULL reads as "").
// Both backends understand the same statement texts; each keeps every text
// it has run prepared, so a statement is parsed and planned once per
// connection.
//
// Errors throw SqlError; the connection stays usable after one.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<std::string>;

struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SqlStatement {
    std::string_view sql;
    std::vector<SqlValue> params;
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    virtual std::vector<SqlRow> Query(std::string_view sql, const std::vector<SqlValue>& params = {}) = 0;
    // Runs the statements in order as one transaction that writes, all of
    // them or none, in as few trips to the database as the backend allows;
    // the rows of each.
    virtual std::vector<std::vector<SqlRow>> Transaction(const std::vector<SqlStatement>& statements) = 0;
    // Statements without parameters, separated by ";" (schema changes).
    virtual void Script(const std::string& sql) = 0;
    // Starts a transaction that will write, taking the write lock at once
    // where the backend would otherwise wait for it mid-transaction.
    virtual void BeginWrite() = 0;
    virtual void Commit() { Query("COMMIT"); }
    virtual void Rollback() { Query("ROLLBACK"); }

    // What the statement texts differ in: the column type of a generated row
    // id, the function giving the id the connection's last insert made, the
    // clause that stores a table in its primary key's order, and the statement
    // that holds off other processes migrating at once.
    virtual const char* RowIdColumn() const = 0;
    virtual const char* LastRowId() const = 0;
    virtual const char* KeyOrdered() const = 0;
    virtual const char* SchemaLock() const = 0;
};
