/*
 * Generates random deals, solves them on one or more threads and writes a result file and a log
 * line for each deal with a win. GenerateLV resets the shared state and starts one thread, which
 * runs SolveDeals itself beside its helpers. Workers take deal numbers from an atomic counter and
 * pass each finished deal to Deliver, which holds early ones back so that Write sees them in deal
 * order. The first error is kept and sets failed_, which stops workers and writer; Wait joins the
 * thread and reports that error.
 */
#include "tools/SolveTool.h"

#include "base/JsonRecord.h"
#include "model/GamePlayTool.h"
#include "model/CompactDesk.h"
#include "tools/DealSolver.h"
#include "tools/ToolFile.h"

// Index: 1. names and lines  2. starting and waiting  3. the workers  4. the writer

namespace {
const char* const TempFolder = "/SolitaireTemp";
const char* const ToolFolder = "/SolitaireTool";
}  // namespace

// --- 1. Names and lines ----------------------------------------------------------------

std::string SolveTool::DealName(bool draw3, std::int64_t id, int winRate) {
    return "desk" + std::to_string(draw3 ? 3 : 1) + "_" + std::to_string(id) + "_" + std::to_string(winRate);
}

// The columns follow this list, with WinRate before AvgChoice, the reverse of ResultFile::Figures.
std::string SolveTool::LogLine(const std::string& dealName, const SavedDeskData& r) {
    std::string line = dealName;
    for (int value : {r.TestRun, r.WinCount, r.MinWinStep, r.AvgWinStep, r.MaxWinStep, r.WinRate, r.AvgChoice})
        line.append("\t").append(std::to_string(value));
    return line;
}

// --- 2. Starting and waiting -----------------------------------------------------------

SolveTool::SolveTool(SolverFolders folders, LogCounter& logCount)
    : folders_(std::move(folders)), logCount_(logCount) {
    ToolFile::CreateFolder(folders_.applicationData + TempFolder);
    tempFilePath_ = folders_.applicationData + TempFolder + "/tmp.data";
}

SolveTool::~SolveTool() {
    failed_ = true;  // stops the workers after the deal each is solving
    // Destroying a joinable std::thread ends the program, and the worker still uses this object's
    // members.
    if (t1_.joinable()) t1_.join();
}

bool SolveTool::GenerateLV(const GenerationSettings& settings, std::string* error) {
    auto refuse = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (running_) return refuse("a generation is already running");
    // A worker that has finished stays joinable until joined, and assigning over a joinable thread
    // would end the program.
    if (t1_.joinable()) t1_.join();
    const std::string logFolder = folders_.documents + ToolFolder + "/Log";
    if (!ToolFile::CreateFolder(logFolder)) return refuse("cannot create the folder " + logFolder);
    logFilePath_ = logFolder + "/log_" + std::to_string(logCount_.TakeLogNumber()) + ".data";
    log_ = std::ofstream(logFilePath_, std::ios::binary | std::ios::trunc);
    if (!log_) return refuse("cannot open the log file " + logFilePath_);

    // No worker runs now, so the state can be reset without the lock. deskCount_ is left out, so
    // deal ids go on counting across generations of one tool.
    settings_ = settings;
    if (settings_.jobs < 1) settings_.jobs = 1;
    solveProcess_ = 0;
    winableDeskfound_ = 0;
    nextDeal_ = 0;
    failed_ = false;
    pending_.clear();
    nextToWrite_ = 0;
    error_.clear();
    // Set before the thread starts; set afterwards, it could overwrite the false of a worker
    // already done and stay true.
    running_ = true;
    t1_ = std::thread([this] { Solve(); });
    return true;
}

bool SolveTool::Wait(std::string* error) {
    if (t1_.joinable()) t1_.join();
    std::lock_guard lock(writerMutex_);
    if (error) *error = error_;
    return error_.empty();
}

// --- 3. The workers ----------------------------------------------------------------------

void SolveTool::Solve() {
    std::vector<std::thread> helpers;
    for (int j = 1; j < settings_.jobs; ++j) helpers.emplace_back([this] { SolveDeals(); });
    SolveDeals();
    for (auto& helper : helpers) helper.join();
    {
        std::lock_guard lock(writerMutex_);
        log_.close();
        if (log_.fail() && error_.empty()) error_ = "cannot finish the log file " + logFilePath_;
    }
    // Comes last, so that whoever sees Running turn false finds the log closed and the error
    // settled.
    running_ = false;
}

void SolveTool::SolveDeals() {
    DealSolver solver(settings_.maxStep, !settings_.draw3);
    for (;;) {
        if (failed_) return;
        // Each number goes to one worker, and each worker overshoots once: 3 deals and 2 workers
        // leave the counter at 5. A seeded generator depends on this number, not on the worker.
        const int deal = nextDeal_++;
        if (deal >= settings_.deskGenerate) return;
        // Every deal gets a new generator (RandomLv and all its play-outs draw from it).
        SolverRandom random(settings_.seed ? SolverRandom::Derive(*settings_.seed, static_cast<std::uint64_t>(deal))
                                           : SolverRandom::FreshSeed());
        Finished finished;
        finished.deskCode = DealSolver::RandomLv(random);
        const DeskData desk = GamePlayTool::MakeDeskData(finished.deskCode);
        if (!WriteTemp(desk)) return Fail("cannot write the temporary desk " + tempFilePath_);
        // Each play-out starts from its own copy of this desk as dealt.
        CompactDesk dealt;
        CompactDesk::FromDesk(desk, dealt);
        finished.tally = solver.Solve(dealt, settings_.maxTestRun, random);
        // Deals without a win are delivered too; a gap in the numbers would hold back all later
        // ones.
        Deliver(deal, std::move(finished));
    }
}

bool SolveTool::WriteTemp(const DeskData& desk) {
    const std::string line = ToJsonLine(desk) + "\n";
    std::lock_guard lock(tempMutex_);
    return ToolFile::Write(tempFilePath_, line);
}

void SolveTool::Fail(const std::string& error) {
    // Write runs with this mutex already held, so it sets error_ and failed_ itself; calling Fail
    // there would lock the mutex twice.
    std::lock_guard lock(writerMutex_);
    if (error_.empty()) error_ = error;
    failed_ = true;
}

// --- 4. The writer -------------------------------------------------------------------------
// Deals finish out of order when several workers run; they are written in deal order.

void SolveTool::Deliver(int deal, Finished finished) {
    std::lock_guard lock(writerMutex_);
    pending_.emplace(deal, std::move(finished));
    // If deals 1 and 2 finish before deal 0, both wait in the map; the arrival of 0 then writes
    // all three.
    while (!pending_.empty() && pending_.begin()->first == nextToWrite_ && !failed_) {
        Write(pending_.begin()->second);
        pending_.erase(pending_.begin());
        ++nextToWrite_;
    }
}

void SolveTool::Write(const Finished& finished) {
    if (!finished.tally.Empty()) {
        const SavedDeskData result = finished.tally.Result(finished.deskCode, settings_.maxTestRun);
        // With a prefix of 1000 the first two winnable deals of a new tool become 1000 and 1001,
        // whatever losing deals lie between.
        const std::string name = DealName(settings_.draw3, deskCount_ + settings_.deskIdPrefix, result.WinRate);
        const std::string path = folders_.documents + ToolFolder + "/" + name + ".data";
        if (!ToolFile::Write(path, ToJsonLine(result) + "\n")) {
            error_ = "cannot write the result file " + path;
            failed_ = true;
            return;
        }
        log_ << LogLine(name, result) << '\n' << std::flush;
        if (!log_) {
            error_ = "cannot write the log file " + logFilePath_;
            failed_ = true;
            return;
        }
        ++deskCount_;
        ++winableDeskfound_;
    }
    ++solveProcess_;
}
