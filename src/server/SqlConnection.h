#pragma once
// One connection to the database, as the storage needs it: statements with
// numbered parameters ($1, $2, ...) whose values are always bound, never
// spliced into the text, and rows read back as text (NULL reads as "").
// Both backends understand the same statement texts.
//
// Errors throw SqlError; the connection stays usable after one.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<std::string>;

struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    virtual std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    // Statements without parameters, separated by ";" (schema changes).
    virtual void Script(const std::string& sql) = 0;
    // Starts a transaction that will write, taking the write lock at once
    // where the backend would otherwise wait for it mid-transaction.
    virtual void BeginWrite() = 0;
    void Commit() { Query("COMMIT"); }
    void Rollback() { Query("ROLLBACK"); }

    // What the schema text differs in: the column type of a generated row
    // id, and the statement that holds off other processes migrating at once.
    virtual const char* RowIdColumn() const = 0;
    virtual const char* SchemaLock() const = 0;
};
