/*
 * Reads all desks first, then solves them on a pool of threads while the calling thread prints the
 * answers in input order. Each input becomes one JSON line through SolveLine, whether an answer or
 * an error, so a bad desk does not stop the rest. The workers share a next-input counter, the
 * answers and the ready flags, all under one mutex.
 */
#include "tools/ExactCommand.h"

#include <cmath>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "base/JsonRecord.h"
#include "exact/ExactSolver.h"
#include "model/GamePlayTool.h"
#include "tools/CommandLine.h"

// Index: 1. options  2. one input  3. solving the list in order

namespace {
// --- 1. Options ---------------------------------------------------------------------------

struct SolveSettings {
    SolveRules rules;
    SolveLimits limits;
    int jobs = 1;
};

// Fills settings only after every option has passed; on false, error holds the message.
bool ReadSettings(const CommandLine& line, SolveSettings& settings, std::string& error) {
    std::int64_t draw = 1, maxMs = 2000, maxMb = 64, jobs = 1;
    if (!line.Integer("--draw", 1, 3, 1, draw, &error) || !line.Integer("--max-ms", 1, 86'400'000, 2000, maxMs, &error) ||
        !line.Integer("--max-mb", 1, 1 << 20, 64, maxMb, &error) || !line.Integer("--jobs", 1, 256, 1, jobs, &error))
        return false;
    // The range check lets 2 through, so it is refused here.
    if (draw == 2) return error = "--draw must be 1 or 3", false;
    if (line.Arguments().size() > 1) return error = "give at most one input file", false;
    settings.rules.drawOne = draw == 1;
    settings.rules.vegas = line.Has("--vegas");
    settings.limits.maxSeconds = static_cast<double>(maxMs) / 1000.0;
    // Shifting by 20 turns megabytes into bytes: 64 becomes 67,108,864.
    settings.limits.maxBytes = static_cast<std::size_t>(maxMb) << 20;
    settings.jobs = static_cast<int>(jobs);
    return true;
}

// --- 2. One input ---------------------------------------------------------------------------

// The desk an input line names, or "" with error set.
bool ReadDesk(const std::string& text, DeskData& desk, std::string& error) {
    Json parsed;
    if (!ParseJson(text, parsed, &error)) return error = "not JSON: " + error, false;
    // An array is a deal code and is dealt here; an object is taken as a desk already laid out and
    // must pass SolveDeskFault.
    if (parsed.is_array()) {
        std::vector<int> code;
        for (const Json& value : parsed) {
            if (!value.is_number_integer()) return error = "a deal code holds card IDs only", false;
            code.push_back(static_cast<int>(value.get<std::int64_t>()));
        }
        if (!GamePlayTool::IsValidDeskCode(code)) return error = "a deal code holds each card 0..51 once", false;
        desk = GamePlayTool::MakeDeskData(code);
        return true;
    }
    if (!parsed.is_object()) return error = "neither a deal code nor a desk", false;
    FromJson(parsed, desk);
    // An empty fault text means the desk can be solved.
    error = SolveDeskFault(desk);
    return error.empty();
}

const char* ResultName(SolveResult result) {
    switch (result) {
        case SolveResult::Won: return "won";
        case SolveResult::Lost: return "lost";
        case SolveResult::Unknown: return "unknown";
    }
    return "unknown";
}

std::string AnswerLine(const SolveAnswer& answer) {
    Json line = Json::object();
    line["result"] = ResultName(answer.result);
    if (answer.result == SolveResult::Won) line["line"] = ToJson(answer.line);
    line["nodes"] = answer.nodes;
    line["ms"] = std::llround(answer.ms);
    line["peakBytes"] = answer.peakBytes;
    return line.dump();
}

// Sets bad for an unreadable input and leaves it alone otherwise. An unknown result is still an
// answer and does not count as bad.
std::string SolveLine(const std::string& text, int lineNumber, const SolveSettings& settings, bool& bad) {
    DeskData desk;
    std::string error;
    if (ReadDesk(text, desk, error)) return AnswerLine(SolveDesk(desk, settings.rules, settings.limits));
    bad = true;
    Json line = Json::object();
    line["error"] = "input line " + std::to_string(lineNumber) + ": " + error;
    return line.dump();
}

// --- 3. Solving the list in order ------------------------------------------------------------
// Workers take the next input; answers are printed as soon as all before them are.

struct Input {
    // The number counts blank lines too, so an error points at the line in the source.
    std::string text;
    int lineNumber;
};

// Starts no more threads than there are inputs; with none it prints nothing and returns 0.
int SolveAll(const std::vector<Input>& inputs, const SolveSettings& settings, std::ostream& out) {
    std::vector<std::string> answers(inputs.size());
    std::vector<bool> ready(inputs.size(), false);
    std::mutex mutex;
    std::condition_variable answered;
    std::size_t next = 0;
    bool bad = false;
    auto work = [&] {
        for (;;) {
            std::size_t k;
            {
                // The lock covers only the claim of an index; solving runs outside it, so the jobs
                // can overlap.
                std::lock_guard lock(mutex);
                if (next == inputs.size()) return;
                k = next++;
            }
            bool badInput = false;
            std::string answer = SolveLine(inputs[k].text, inputs[k].lineNumber, settings, badInput);
            // The answer, its flag and bad change under one lock, so whoever sees ready[k] also
            // sees the other two. The lock is needed for the flags in any case, as vector<bool>
            // packs neighbours into shared words.
            std::lock_guard lock(mutex);
            answers[k] = std::move(answer);
            ready[k] = true;
            bad = bad || badInput;
            // One wake-up is enough because only the printing thread waits.
            answered.notify_one();
        }
    };
    // Declared after everything the workers use: jthread joins on destruction, and that must
    // happen before the mutex and vectors go.
    std::vector<std::jthread> workers;
    for (int j = 0; j < settings.jobs && j < static_cast<int>(inputs.size()); ++j) workers.emplace_back(work);
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        std::unique_lock lock(mutex);
        // If input 2 finishes before input 1, its answer stays stored until 1 is printed. The
        // ready test also covers answers finished before the wait began.
        answered.wait(lock, [&] { return ready[k]; });
        out << answers[k] << '\n' << std::flush;
    }
    // By now every ready flag has been seen under the lock, so bad has its final value.
    return bad ? 1 : 0;
}
}  // namespace

int ExactCommand::Solve(const Args& args, std::istream& in, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string error;
    SolveSettings settings;
    if (!line.Parse(args, {"--draw", "--max-ms", "--max-mb", "--jobs"}, {"--vegas"}, &error) ||
        !ReadSettings(line, settings, error)) {
        err << "solitaire-tool solve: " << error << '\n';
        return 2;
    }
    std::ifstream file;
    if (!line.Arguments().empty()) {
        file.open(line.Arguments()[0]);
        if (!file) {
            err << "solitaire-tool solve: cannot read " << line.Arguments()[0] << '\n';
            return 1;
        }
    }
    // The file object lives outside the block above because source may refer to it until reading
    // ends.
    std::istream& source = line.Arguments().empty() ? in : file;
    std::vector<Input> inputs;
    int number = 0;
    for (std::string text; std::getline(source, text);) {
        ++number;
        if (text.find_first_not_of(" \t\r") != std::string::npos) inputs.push_back({text, number});
    }
    return SolveAll(inputs, settings, out);
}
