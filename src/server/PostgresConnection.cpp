#include "server/PostgresConnection.h"

#include <libpq-fe.h>

namespace {
struct ClearResult {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

std::string ErrorOf(PGconn* connection) {
    std::string text = PQerrorMessage(connection);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return "PostgreSQL: " + text;
}

void Check(PGconn* connection, const Result& result) {
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw SqlError(ErrorOf(connection));
}
}  // namespace

void PostgresConnection::Finish::operator()(pg_conn* connection) const { PQfinish(connection); }

PostgresConnection::PostgresConnection(const std::string& conninfo) : connection_(PQconnectdb(conninfo.c_str())) {
    if (!connection_ || PQstatus(connection_.get()) != CONNECTION_OK)
        throw SqlError(connection_ ? ErrorOf(connection_.get()) : "PostgreSQL: out of memory");
    Result quiet(PQexec(connection_.get(), "SET client_min_messages TO warning"));
    Check(connection_.get(), quiet);
}

std::vector<SqlRow> PostgresConnection::Query(const std::string& sql, const std::vector<SqlValue>& params) {
    // A database that restarted closed the link; the next statement opens it again.
    if (PQstatus(connection_.get()) != CONNECTION_OK) PQreset(connection_.get());
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const SqlValue& value : params)
        texts.push_back(std::holds_alternative<std::int64_t>(value) ? std::to_string(std::get<std::int64_t>(value))
                                                                    : std::get<std::string>(value));
    std::vector<const char*> values;
    for (const std::string& text : texts) values.push_back(text.c_str());
    Result result(PQexecParams(connection_.get(), sql.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
    Check(connection_.get(), result);
    std::vector<SqlRow> rows;
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        SqlRow row;
        for (int c = 0; c < PQnfields(result.get()); ++c) row.emplace_back(PQgetvalue(result.get(), r, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

void PostgresConnection::Script(const std::string& sql) {
    Result result(PQexec(connection_.get(), sql.c_str()));
    Check(connection_.get(), result);
}
