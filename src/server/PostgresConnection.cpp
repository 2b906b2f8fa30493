/*
 * Runs SQL over one libpq connection and turns failures into SqlError. Query and Transaction both
 * call Reconnect first, then Prepare, and only then send parameters as text; Transaction sends all
 * its statements before reading any answer. They share the connection, the map of prepared names
 * and the broken_ flag, which Transaction sets and the next Reconnect acts on. Nothing here locks,
 * so a connection serves one thread at a time.
 */
#include "server/PostgresConnection.h"

#include <libpq-fe.h>

namespace {
// Frees a result on every way out, including when Fail throws.
struct ClearResult {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

std::string ErrorText(const char* message) {
    std::string text = message;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return "PostgreSQL: " + text;
}

std::string ErrorOf(PGconn* connection) { return ErrorText(PQerrorMessage(connection)); }

// PQresultStatus reports a null result as a fatal error, so null counts as failure here.
bool Succeeded(const PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// The parameters as libpq takes them: texts, kept alive while it reads them.
class ParamTexts {
public:
    explicit ParamTexts(const std::vector<SqlValue>& params) {
        texts_.reserve(params.size());
        for (const SqlValue& value : params) {
            const auto* text = std::get_if<std::string>(&value);
            texts_.push_back(text ? *text : std::to_string(std::get<std::int64_t>(value)));
        }
        // Pointers are taken only once every text is in place: a short string keeps its characters
        // inside the object, so a growing vector would leave them dangling.
        for (const std::string& text : texts_) values_.push_back(text.c_str());
    }
    int Count() const { return static_cast<int>(values_.size()); }
    const char* const* Values() const { return values_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<const char*> values_;
};

std::vector<SqlRow> RowsOf(const PGresult* result) {
    std::vector<SqlRow> rows;
    const int columns = PQnfields(result);
    for (int r = 0; r < PQntuples(result); ++r) {
        SqlRow& row = rows.emplace_back();
        row.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row.emplace_back(PQgetvalue(result, r, c), static_cast<size_t>(PQgetlength(result, r, c)));
    }
    return rows;
}
}  // namespace

void PostgresConnection::Finish::operator()(pg_conn* connection) const { PQfinish(connection); }

PostgresConnection::PostgresConnection(const std::string& conninfo) : connection_(PQconnectdb(conninfo.c_str())) {
    // PQconnectdb returns null only when it cannot allocate; a refused connection still yields an
    // object that carries the message.
    if (!connection_ || PQstatus(connection_.get()) != CONNECTION_OK)
        throw SqlError(connection_ ? ErrorOf(connection_.get()) : "PostgreSQL: out of memory");
    Script("SET client_min_messages TO warning");
}

void PostgresConnection::Fail() const { throw SqlError(ErrorOf(connection_.get())); }

void PostgresConnection::Reconnect() {
    // PQstatus knows only what libpq has already noticed, so a link the server dropped can fail
    // one statement before it is reopened here.
    if (!broken_ && PQstatus(connection_.get()) == CONNECTION_OK) return;
    broken_ = false;
    PQreset(connection_.get());
    // Prepared statements belong to the server session and the reset starts a new one, so the old
    // names would no longer exist there.
    prepared_.clear();
    if (PQstatus(connection_.get()) != CONNECTION_OK) Fail();
    Script("SET client_min_messages TO warning");
}

const std::string& PostgresConnection::Prepare(std::string_view sql) {
    auto found = prepared_.find(sql);
    if (found != prepared_.end()) return found->second;
    // Entries are only ever cleared together, so the size gives an unused name: s0, s1, s2. A
    // failed prepare stores nothing and its name is used again.
    std::string name = "s" + std::to_string(prepared_.size());
    const std::string text(sql);
    Result result(PQprepare(connection_.get(), name.c_str(), text.c_str(), 0, nullptr));
    if (!Succeeded(result.get())) Fail();
    return prepared_.emplace(text, std::move(name)).first->second;
}

std::vector<SqlRow> PostgresConnection::Query(std::string_view sql, const std::vector<SqlValue>& params) {
    Reconnect();
    const std::string& name = Prepare(sql);
    const ParamTexts texts(params);
    Result result(PQexecPrepared(connection_.get(), name.c_str(), texts.Count(), texts.Values(), nullptr, nullptr, 0));
    if (!Succeeded(result.get())) Fail();
    return RowsOf(result.get());
}

// Every statement is sent, then one sync; the server runs them up to the sync
// as one transaction and stops at the first that fails, undoing the others.
// Each statement answers one result and a null; the sync answers last.
std::vector<std::vector<SqlRow>> PostgresConnection::Transaction(const std::vector<SqlStatement>& statements) {
    Reconnect();
    PGconn* connection = connection_.get();
    std::vector<const std::string*> names;
    // Preparing comes before pipeline mode because PQprepare waits for its answer, which libpq
    // refuses inside a pipeline. The pointers are held while later calls insert, so the map must
    // not move its elements.
    for (const SqlStatement& statement : statements) names.push_back(&Prepare(statement.sql));
    if (!PQenterPipelineMode(connection)) Fail();
    bool linked = true;
    for (size_t k = 0; k < statements.size() && linked; ++k) {
        // May go out of scope after each send, as libpq copies the values into its own buffer.
        const ParamTexts texts(statements[k].params);
        linked = PQsendQueryPrepared(connection, names[k]->c_str(), texts.Count(), texts.Values(), nullptr, nullptr, 0);
    }
    linked = linked && PQpipelineSync(connection);
    std::string error = linked ? "" : ErrorOf(connection);
    std::vector<std::vector<SqlRow>> results;
    for (size_t k = 0; k < statements.size() && linked; ++k) {
        Result result(PQgetResult(connection));
        linked = result != nullptr;
        // Keeps the first error only. If the second of three statements fails, the third comes
        // back as aborted, and its message must not replace the cause.
        if (linked && Succeeded(result.get())) results.push_back(RowsOf(result.get()));
        else if (error.empty()) error = result ? ErrorText(PQresultErrorMessage(result.get())) : ErrorOf(connection);
        // Reads up to the null that ends this statement's results; left unread, it would pass for
        // a lost link on the next round.
        while (linked && Result(PQgetResult(connection))) {
        }
    }
    const Result sync(linked ? PQgetResult(connection) : nullptr);
    // The sync is read even after a failed statement, since pipeline mode can be left only once
    // all results are consumed. A plain SQL error therefore keeps the connection.
    if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC || !PQexitPipelineMode(connection)) {
        // The link is in no state to go on: the next statement opens it anew.
        if (error.empty()) error = ErrorOf(connection);
        broken_ = true;
    }
    if (!error.empty()) throw SqlError(error);
    return results;
}

void PostgresConnection::Script(const std::string& sql) {
    // PQexec accepts several statements in one text, which a prepared statement cannot.
    Result result(PQexec(connection_.get(), sql.c_str()));
    if (!Succeeded(result.get())) Fail();
}
