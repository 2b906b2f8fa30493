#pragma once
// Generation of the deal solver: random deals, each played out many times,
// and for every deal won at least once a result file and a log line.
//
// Files (documents folder D, application-data folder A):
//   A/SolitaireTemp/tmp.data          the desk being solved, as dealt (one JSON line)
//   D/SolitaireTool/Log/log_<n>.data  one tab-separated line per winnable deal, n = LogCount
//   D/SolitaireTool/<deal name>.data  the deal's SavedDeskData (one JSON line)
// The deal name is "desk" + draw count + "_" + deal id + "_" + WinRate.
//
// GenerateLV starts one worker thread, which solves deals on its own or with
// jobs - 1 helpers, each with its own generator and play-out state. Results go
// through one writer in deal order, so deal ids count winnable deals in the
// order they are written and the files agree with the log. SolveProcess and
// WinableDeskfound may be read from any thread while it runs.

#include <atomic>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/DeskData.h"
#include "tools/SavedDeskData.h"
#include "tools/WinTally.h"

struct GenerationSettings {
    int deskGenerate = 0;   // deals to generate
    int maxTestRun = 0;     // play-outs per deal
    int maxStep = 0;        // decisions per play-out
    bool draw3 = false;
    std::int64_t deskIdPrefix = 0;  // base of the deal ids
    int jobs = 1;
    std::optional<std::uint64_t> seed;  // fixed seeds for reproducible runs; none: time-dependent
};

struct SolverFolders {
    std::string documents;
    std::string applicationData;
};

// Where the number of the next log file is kept ("LogCount" in the stored settings).
class LogCounter {
public:
    virtual ~LogCounter() = default;
    // The current number; the stored one increases by 1.
    virtual int TakeLogNumber() = 0;
};

class SolveTool {
public:
    SolveTool(SolverFolders folders, LogCounter& logCount);
    ~SolveTool();
    SolveTool(const SolveTool&) = delete;
    SolveTool& operator=(const SolveTool&) = delete;

    // Opens the next log file and starts the worker; false (with *error) when a
    // generation runs already or the log cannot be opened.
    bool GenerateLV(const GenerationSettings& settings, std::string* error = nullptr);
    // Waits for the worker; true when every file was written.
    bool Wait(std::string* error = nullptr);
    bool Running() const { return running_; }

    int SolveProcess() const { return solveProcess_; }
    int WinableDeskfound() const { return winableDeskfound_; }
    const std::string& TempFilePath() const { return tempFilePath_; }
    const std::string& LogFilePath() const { return logFilePath_; }

    static std::string DealName(bool draw3, std::int64_t id, int winRate);
    static std::string LogLine(const std::string& dealName, const SavedDeskData& result);

private:
    struct Finished {
        std::vector<int> deskCode;
        WinTally tally;
    };

    void Solve();
    void SolveDeals();
    bool WriteTemp(const DeskData& desk);
    void Deliver(int deal, Finished finished);
    void Write(const Finished& finished);
    void Fail(const std::string& error);

    SolverFolders folders_;
    LogCounter& logCount_;
    std::string tempFilePath_;
    std::string logFilePath_;
    GenerationSettings settings_;
    std::int64_t deskCount_ = 0;  // winnable deals found since the tool was made

    std::thread t1_;
    std::atomic<bool> running_{false};
    std::atomic<int> solveProcess_{0};
    std::atomic<int> winableDeskfound_{0};
    std::atomic<int> nextDeal_{0};
    std::atomic<bool> failed_{false};

    std::mutex tempMutex_;
    std::mutex writerMutex_;  // guards everything below
    std::ofstream log_;
    std::map<int, Finished> pending_;
    int nextToWrite_ = 0;
    std::string error_;
};
