#pragma once
// The HTTP front of solitaire-server: every route, the request limits (body
// size, rate per client address), one log line per request on standard
// error, and a stop that lets requests in progress finish.

#include <memory>
#include <string>

#include "server/EventRoutes.h"
#include "server/FileRoutes.h"
#include "server/LeaderboardRoutes.h"
#include "server/RateLimiter.h"
#include "server/ServerSettings.h"

class KeepAliveServer;

class GameServer {
public:
    GameServer(const ServerSettings& settings, Storage& storage, const WinVerifier& verifier, std::string configJson);
    ~GameServer();

    // Binds the listening socket; the port it got (settings.port 0 picks one), or -1.
    int Bind();
    // Serves until Stop().
    void Serve();
    void Stop();

private:
    void InstallLimits();
    void InstallLog();

    ServerSettings settings_;
    std::unique_ptr<KeepAliveServer> http_;
    RateLimiter limiter_;
    LeaderboardRoutes leaderboard_;
    EventRoutes events_;
    FileRoutes files_;
};
