/*
 * Wires the route groups, the limits and the log into one HTTP server, then binds, serves and
 * stops it. A request meets the rate limiter first and its route after that; an exception from a
 * route becomes a 503, an error answer without a body gets a JSON reason, and the logger writes
 * its line from the finished answer. Bind must succeed before Serve, which blocks until Stop.
 * Handlers capture this, so the object must stay in place while requests run.
 */
#include "server/GameServer.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "server/JsonReply.h"
#include "server/KeepAliveServer.h"
#include "server/SqlConnection.h"

namespace {
constexpr int KeepAliveRequests = 100000;  // one client may keep its connection for this many requests

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// One write per line, so the lines of parallel requests never interleave.
void LogLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
}
}  // namespace

GameServer::GameServer(const ServerSettings& settings, Storage& storage, const WinVerifier& verifier,
                       std::string configJson)
    : settings_(settings),
      http_(std::make_unique<KeepAliveServer>()),
      limiter_(settings.ratePerSecond, settings.rateBurst),
      leaderboard_(storage, verifier),
      events_(storage),
      files_(std::move(configJson), settings.bundlesDir) {
    const int threads = settings.threads;
    // httplib calls this when it starts listening and takes ownership of the pool.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_->set_keep_alive_max_count(KeepAliveRequests);
    // Small answers go out at once, not after the peer's delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    InstallLimits();
    InstallLog();
    leaderboard_.Install(*http_);
    events_.Install(*http_);
    files_.Install(*http_);
}

// Defined here because the unique_ptr needs the complete KeepAliveServer, which the header only
// declares.
GameServer::~GameServer() = default;

void GameServer::InstallLimits() {
    http_->set_payload_max_length(settings_.maxBodyBytes);
    http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Unhandled lets the request go on to its route; Handled ends it with the 429 already
        // written.
        if (limiter_.Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
        res.set_header("Retry-After", "1");
        JsonReply::Refuse(res, 429, "too many requests from " + req.remote_addr);
        return httplib::Server::HandlerResponse::Handled;
    });
    http_->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
        std::string what = "unknown error";
        try {
            // Rethrowing is how an exception_ptr is read; one not derived from std::exception
            // keeps the text "unknown error". The detail goes to the log, while the client gets a
            // fixed text.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        LogLine(Timestamp() + " error in " + req.method + " " + req.path + ": " + what + "\n");
        JsonReply::Refuse(res, 503, "the server cannot reach its storage; try again later");
    });
    // Refusals the routes wrote keep their reason; the HTTP layer's own get one.
    http_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // An empty body marks a refusal that no route explained, such as the 404 for an unmatched
        // path.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        JsonReply::Refuse(res, res.status, res.status == 413   ? "the body is too large"
                                           : res.status == 404 ? "no such route"
                                                               : "the request was refused");
        return httplib::Server::HandlerResponse::Handled;
    }));
}

// time, client, method, path, status, body bytes of the answer
void GameServer::InstallLog() {
    http_->set_logger([](const httplib::Request& req, const httplib::Response& res) {
        LogLine(Timestamp() + " " + req.remote_addr + " " + req.method + " " + req.path + " " +
                std::to_string(res.status) + " " + std::to_string(res.body.size()) + "\n");
    });
}

int GameServer::Bind() {
    // With port 0 the system picks the port, so callers need the result, not the setting.
    if (settings_.port == 0) return http_->bind_to_any_port(settings_.host);
    return http_->bind_to_port(settings_.host, settings_.port) ? settings_.port : -1;
}

void GameServer::Serve() { http_->listen_after_bind(); }

void GameServer::Stop() { http_->stop(); }
