/*
 * Serves the leaderboard's two requests, each starting at FindDeal, which sends the 404 itself so
 * that the handler only has to return. A POST then goes through the body reader and the verifier,
 * and reaches storage only when both report no fault. A GET checks its query parameters, makes one
 * storage read and writes the page out as JSON text. The handlers keep nothing between requests
 * beyond the references to storage and verifier.
 */
#include "server/LeaderboardRoutes.h"

#include <httplib.h>

#include "server/JsonReply.h"
#include "server/Storage.h"
#include "server/SubmissionReader.h"
#include "server/WinVerifier.h"
#include "tools/CommandLine.h"

namespace {
// {"rank", "player", "name", "score", "moves"}
void AppendRow(std::string& out, const BoardRow& row) {
    out += "{\"rank\":" + std::to_string(row.rank) + ",\"player\":";
    JsonReply::AppendString(out, row.player);
    out += ",\"name\":";
    JsonReply::AppendString(out, row.name);
    out += ",\"score\":" + std::to_string(row.score) + ",\"moves\":" + std::to_string(row.moves) + "}";
}

// A query parameter as a whole number within [min, max]; fallback when absent.
bool Parameter(const httplib::Request& req, const char* key, std::int64_t min, std::int64_t max,
               std::int64_t fallback, std::int64_t& out) {
    if (!req.has_param(key)) {
        out = fallback;
        return true;
    }
    // A value that is present but malformed or out of range fails instead of taking the fallback:
    // limit=101 is refused, not cut to 100.
    return CommandLine::ParseDecimal(req.get_param_value(key), out) && out >= min && out <= max;
}
}  // namespace

void LeaderboardRoutes::Install(httplib::Server& http) {
    // The digit counts keep std::stoi in FindDeal from throwing: the longest deal, 999999999,
    // still fits an int.
    const char* path = R"(/leaderboard/(\d{1,2})/(\d{1,9}))";
    // The handlers capture this, so the routes object must outlive the server's serving.
    http.Post(path, [this](const httplib::Request& req, httplib::Response& res) { Submit(req, res); });
    http.Get(path, [this](const httplib::Request& req, httplib::Response& res) { Read(req, res); });
}

bool LeaderboardRoutes::FindDeal(const httplib::Request& req, httplib::Response& res, int& draw, int& deal) const {
    draw = std::stoi(req.matches[1].str());
    deal = std::stoi(req.matches[2].str());
    // The pattern admits any one or two digits, so 03 reads as 3 and passes, while 12 is refused
    // here.
    if (draw != 1 && draw != 3) {
        JsonReply::Refuse(res, 404, "draw must be 1 or 3");
        return false;
    }
    if (!verifier_.HasDeal(draw, deal)) {
        JsonReply::Refuse(res, 404, "no deal " + std::to_string(deal) + " in the draw " + std::to_string(draw) +
                                        " catalogue (" + std::to_string(verifier_.DealCount(draw)) + " deals)");
        return false;
    }
    return true;
}

void LeaderboardRoutes::Submit(const httplib::Request& req, httplib::Response& res) {
    int draw = 0, deal = 0;
    if (!FindDeal(req, res, draw, deal)) return;
    WinSubmission submission;
    // An empty fault means success, here and for Verify below.
    if (std::string fault = SubmissionReader::Read(req.body, submission); !fault.empty())
        return JsonReply::Refuse(res, 400, fault);
    VerifiedWin win;
    if (std::string fault = verifier_.Verify(draw, deal, submission, win); !fault.empty())
        return JsonReply::Refuse(res, 400, fault);
    // The score and moves answered come from win, which Verify fills, not straight from the
    // request body.
    const std::int64_t rank = storage_.AddWin(win);
    JsonReply::Send(res, {{"accepted", true}, {"score", win.score}, {"moves", win.moves}, {"rank", rank}});
}

void LeaderboardRoutes::Read(const httplib::Request& req, httplib::Response& res) {
    BoardQuery query;
    if (!FindDeal(req, res, query.draw, query.deal)) return;
    const std::string board = req.has_param("board") ? req.get_param_value("board") : "score";
    if (board != "score" && board != "moves") return JsonReply::Refuse(res, 400, "board must be score or moves");
    query.board = board == "score" ? Board::Score : Board::Moves;
    std::int64_t limit = 0;
    if (!Parameter(req, "limit", 1, MaxLimit, DefaultLimit, limit))
        return JsonReply::Refuse(res, 400, "limit must be a whole number from 1 to " + std::to_string(MaxLimit));
    query.limit = static_cast<int>(limit);
    query.player = req.has_param("player") ? req.get_param_value("player") : "";
    const BoardPage page = storage_.ReadBoard(query);
    std::string body = "{\"rows\":[";
    // Only an estimate to save reallocations; longer rows still fit.
    body.reserve(64 + 100 * page.rows.size());
    for (const BoardRow& row : page.rows) {
        // The body ends in '[' before the first row and in '}' after each one, so commas fall only
        // between rows.
        if (body.back() == '}') body += ',';
        AppendRow(body, row);
    }
    body += ']';
    if (page.me) {
        body += ",\"me\":";
        AppendRow(body, *page.me);
    }
    body += '}';
    JsonReply::SendText(res, std::move(body));
}
