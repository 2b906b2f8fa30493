/*
 * Keeps wins in a queue backed by a file, posts them from the front one at a time, and reads
 * boards apart from that queue. Submit saves before it flushes, so a win is written out before the
 * network is tried. Flush sets sending_ and Answered clears it, then either drops the front win
 * and flushes again or sets a timer for another try. The callbacks hold self_ weakly and do not
 * touch a client that is gone.
 */
#include "services/LeaderboardClient.h"

#include "base/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/net/WebRequest.h"
#include "services/Async.h"

namespace {
// No answer at all (status 0), too many requests and the server's own faults are worth another try.
bool WorthRetrying(long status) { return status == 0 || status == 429 || status >= 500; }

// Text that is not JSON, or has no array of rows, gives an empty list and no error; a field absent
// from a row keeps its zero or empty default.
std::vector<LeaderboardRow> RowsOf(const std::string& text) {
    std::vector<LeaderboardRow> rows;
    const Json body = Json::parse(text, nullptr, false);
    if (!body.is_object() || !body.contains("rows") || !body["rows"].is_array()) return rows;
    for (const Json& row : body["rows"]) {
        if (!row.is_object()) continue;
        LeaderboardRow entry;
        entry.rank = row.value("rank", 0LL);
        entry.player = row.value("player", std::string());
        entry.name = row.value("name", std::string());
        entry.score = row.value("score", 0);
        entry.moves = row.value("moves", 0);
        rows.push_back(std::move(entry));
    }
    return rows;
}
}  // namespace

// The request paths begin with a slash, so those at the end of the address are cut off to avoid a
// double one.
LeaderboardClient::LeaderboardClient(std::string serverUrl, std::string queuePath)
    : server_(std::move(serverUrl)), queuePath_(std::move(queuePath)), self_(std::make_shared<LeaderboardClient*>(this)) {
    while (!server_.empty() && server_.back() == '/') server_.pop_back();
    Load();
}

void LeaderboardClient::Load() {
    const auto text = ReadTextFile(queuePath_);
    if (!text) return;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        // A last line without a newline is still read.
        if (end == std::string::npos) end = text->size();
        const Json line = Json::parse(text->substr(start, end - start), nullptr, false);
        // Lines that are not JSON objects or whose path does not begin with "/leaderboard/" are
        // skipped, and the next Save leaves them out of the file.
        if (line.is_object() && line.value("path", "").rfind("/leaderboard/", 0) == 0)
            queue_.push_back({line.value("path", ""), line.value("body", "")});
        start = end + 1;
    }
}

void LeaderboardClient::Save() const {
    std::string text;
    for (const PendingWin& win : queue_) text += Json{{"path", win.path}, {"body", win.body}}.dump() + "\n";
    if (!WriteTextFileAtomically(queuePath_, text)) Log::Warning("Leaderboard: cannot write " + queuePath_);
}

void LeaderboardClient::Submit(PendingWin win) {
    queue_.push_back(std::move(win));
    if (queue_.size() > MaxQueued) queue_.erase(queue_.begin());
    Save();
    Flush();
}

void LeaderboardClient::Flush() {
    if (sending_ || queue_.empty() || server_.empty()) return;
    sending_ = true;
    auto request = WebRequest::Post(server_ + queue_.front().path, queue_.front().body, "application/json",
                                    RequestSeconds);
    std::weak_ptr<LeaderboardClient*> alive = self_;
    // Both lambdas hold the request, which keeps it alive until the answer has been handled.
    auto finished = [request] { return request->isDone(); };
    auto answer = [request, alive] {
        if (auto self = alive.lock()) (*self)->Answered(*request);
    };
    // Without the wait no answer would ever clear sending_, and every later Flush would return
    // early. The win stays queued.
    if (!Async::Wait(finished, answer)) sending_ = false;
}

void LeaderboardClient::Answered(const WebRequest& request) {
    // Cleared first, because the Flush calls below do nothing while it is set.
    sending_ = false;
    const long status = request.responseCode();
    reached_ = status != 0;
    if (WorthRetrying(status)) {
        Log::Warning("Leaderboard: a win waits to be sent again (" + request.error() + ")");
        std::weak_ptr<LeaderboardClient*> alive = self_;
        // The win stays at the front. If a Submit has flushed in the meantime and its request is
        // still open, this Flush returns without sending.
        Async::Call([alive] { if (auto self = alive.lock()) (*self)->Flush(); }, RetrySeconds);
        return;
    }
    // A refused win is logged and then removed like an accepted one, since it would otherwise
    // block those behind it.
    if (status >= 400) Log::Warning("Leaderboard: the server refused a win: " + request.text());
    if (!queue_.empty()) queue_.erase(queue_.begin());
    // Saved before the next send, so that a restart does not load the answered win again.
    Save();
    Flush();
}

void LeaderboardClient::Fetch(int draw, int deal, const std::string& board, int limit, Rows done) {
    if (server_.empty()) {
        if (done) done(false, {});
        return;
    }
    const std::string url = server_ + "/leaderboard/" + std::to_string(draw) + "/" + std::to_string(deal) +
                            "?board=" + board + "&limit=" + std::to_string(limit);
    // sending_ is neither read nor set here, so a board can be fetched while a win is on its way.
    auto request = WebRequest::Get(url, RequestSeconds);
    std::weak_ptr<LeaderboardClient*> alive = self_;
    auto finished = [request] { return request->isDone(); };
    auto answer = [request, alive, done] {
        auto self = alive.lock();
        if (self) (*self)->reached_ = request->responseCode() != 0;
        const bool ok = self && request->error().empty();
        // The caller gets its answer even when the client is gone, then with ok false and no rows.
        if (done) done(ok, ok ? RowsOf(request->text()) : std::vector<LeaderboardRow>{});
    };
    if (!Async::Wait(finished, answer) && done) done(false, {});
}
