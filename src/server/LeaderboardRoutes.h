#pragma once
// POST /leaderboard/{draw}/{deal}: a win, replayed before it is stored.
//     200 {"accepted": true, "score": N, "moves": N, "rank": N}  (rank on the score board)
//     400 {"error": reason}, nothing stored
// GET /leaderboard/{draw}/{deal}?board=score|moves&limit=N[&player=id]:
//     {"rows": [{"rank", "player", "name", "score", "moves"}...], "me": row}
// Unknown deals answer 404.

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class Storage;
class WinVerifier;

class LeaderboardRoutes {
public:
    static constexpr int DefaultLimit = 20;
    static constexpr int MaxLimit = 100;

    LeaderboardRoutes(Storage& storage, const WinVerifier& verifier) : storage_(storage), verifier_(verifier) {}

    void Install(httplib::Server& http);

private:
    void Submit(const httplib::Request& req, httplib::Response& res);
    void Read(const httplib::Request& req, httplib::Response& res);
    // Reads {draw}/{deal}; false after answering 404 when the deal is unknown.
    bool FindDeal(const httplib::Request& req, httplib::Response& res, int& draw, int& deal) const;

    Storage& storage_;
    const WinVerifier& verifier_;
};
