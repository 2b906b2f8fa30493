#pragma once
// The game's side of the leaderboard server: sends won games and reads the
// boards of a deal, through the engine's web requests.
//
// Submissions wait in a queue kept in "/leaderboardQueue.data" (one JSON line
// per win: {"path": "/leaderboard/1/12", "body": "..."}) until the server
// answers them: an accepted win, or one the server refuses (4xx other than
// 429, which no retry would change), leaves the queue; no answer, 429 or 5xx
// keep it, and it is sent again RetrySeconds later or at the next start.
//
// The network counts as reachable while a server is configured and the last
// request reached it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class WebRequest;

struct LeaderboardRow {
    long long rank = 0;
    std::string player;
    std::string name;
    int score = 0;
    int moves = 0;
};

struct PendingWin {
    std::string path;  // /leaderboard/{draw}/{deal}
    std::string body;  // the submission's JSON
};

class LeaderboardClient {
public:
    static constexpr const char* QueueFileName = "leaderboardQueue.data";
    static constexpr float RetrySeconds = 60;
    static constexpr double RequestSeconds = 10;
    static constexpr size_t MaxQueued = 50;  // the oldest wins give way beyond this

    using Rows = std::function<void(bool ok, std::vector<LeaderboardRow> rows)>;

    // serverUrl: the base address, empty for none; queuePath: the queue file.
    LeaderboardClient(std::string serverUrl, std::string queuePath);

    bool Reachable() const { return !server_.empty() && reached_; }
    const std::vector<PendingWin>& Pending() const { return queue_; }

    // Queues the win, saves the queue and sends what waits.
    void Submit(PendingWin win);
    // Sends the oldest waiting win, unless one is on its way.
    void Flush();
    // The rows of a board ("score" or "moves"), best first; ok false when the server did not answer.
    void Fetch(int draw, int deal, const std::string& board, int limit, Rows done);

private:
    void Answered(const WebRequest& request);
    void Load();
    void Save() const;

    std::string server_;
    std::string queuePath_;
    std::vector<PendingWin> queue_;
    bool sending_ = false;
    bool reached_ = true;
    // Lets answers that arrive after this client is gone find nothing.
    std::shared_ptr<LeaderboardClient*> self_;
};
