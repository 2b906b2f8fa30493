/*
 * Runs the solver and catalogue subcommands of solitaire-tool. Each command function checks its
 * arguments, does its work through the tool classes and returns the exit status: 0 for success, 1
 * when the work failed, 2 for wrong usage. Results go to out, while live progress and faults go to
 * err, so the output can be piped. Where folder options are taken, ApplyFolders has to run before
 * Paths is asked for a folder, since it replaces the folders there.
 */
#include "tools/SolverCommands.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <ostream>
#include <thread>

#include "base/JsonRecord.h"
#include "engine/core/Paths.h"
#include "model/CatalogueFile.h"
#include "tools/CatalogueBuilder.h"
#include "tools/CatalogueCheck.h"
#include "tools/CommandLine.h"
#include "tools/ResultFile.h"
#include "tools/SavedDeskData.h"
#include "tools/SolveTool.h"
#include "tools/SolverRandom.h"
#include "tools/StoredLogCounter.h"

// Index: 1. shared option handling  2. generate  3. catalogues  4. results

namespace {
using Clock = std::chrono::steady_clock;
// Held as 64-bit values because options are read into std::int64_t; the range makes the later
// casts to int lossless.
constexpr std::int64_t IntMin = std::numeric_limits<int>::min();
constexpr std::int64_t IntMax = std::numeric_limits<int>::max();

// --- 1. Shared option handling -------------------------------------------------------

const std::set<std::string> FolderOptions = {"--documents", "--appdata", "--data-dir"};

std::set<std::string> With(std::set<std::string> options, const std::set<std::string>& more) {
    options.insert(more.begin(), more.end());
    return options;
}

// Returns the status so that a caller can report and leave in one statement; usage faults pass 2.
int Fail(std::ostream& err, const std::string& command, const std::string& message, int status = 1) {
    err << "solitaire-tool " << command << ": " << message << '\n';
    return status;
}

void ApplyFolders(const CommandLine& line) {
    if (line.Has("--documents")) Paths::SetDocumentsFolder(line.Value("--documents"));
    if (line.Has("--appdata")) Paths::SetApplicationDataFolder(line.Value("--appdata"));
    if (line.Has("--data-dir")) Paths::SetDataFolder(line.Value("--data-dir"));
}

// --- 2. Generate ------------------------------------------------------------------------

std::string Clock2(double seconds) {
    // Adding half a second before the cut rounds to the nearest second: 71.6 becomes 72 and gives
    // 00:01:12. Hours are not wrapped at 24.
    const long total = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

// "Process : 120  Winable desk : 80  (35.1 deals/s, 00:01:12 left)"
std::string ProgressLine(const SolveTool& tool, int deals, double elapsed) {
    // Read once, because the workers may raise it while the line is being built; the count, rate
    // and time left then agree.
    const int done = tool.SolveProcess();
    std::string line = "Process : " + std::to_string(done) + "  Winable desk : " + std::to_string(tool.WinableDeskfound());
    // Without a finished deal the rate would be 0 and the time left a division by it. With 120 of
    // 300 deals done in 60 s, the rate is 2.0 and the remaining 180 take 00:01:30.
    if (elapsed > 0 && done > 0) {
        const double rate = done / elapsed;
        char figures[64];
        std::snprintf(figures, sizeof figures, "  (%.1f deals/s, %s left)", rate,
                      Clock2((deals - done) / rate).c_str());
        line += figures;
    }
    return line;
}

bool ReadGenerationSettings(const CommandLine& line, GenerationSettings& settings, std::string& error) {
    // The loop stops at the first option missing; the comma expression stores the message and then
    // returns false.
    for (const char* required : {"--deals", "--runs", "--max-step"})
        if (!line.Has(required)) return error = std::string(required) + " is required", false;
    // The seed starts at -1, outside the range --seed accepts, so that 0 remains usable as a seed.
    std::int64_t deals = 0, runs = 0, maxStep = 0, idBase = 0, jobs = 1, seed = -1;
    if (!line.Integer("--deals", IntMin, IntMax, 0, deals, &error) ||
        !line.Integer("--runs", IntMin, IntMax, 0, runs, &error) ||
        !line.Integer("--max-step", IntMin, IntMax, 0, maxStep, &error) ||
        !line.Integer("--id-base", -(std::int64_t{1} << 53), std::int64_t{1} << 53, 0, idBase, &error) ||
        !line.Integer("--jobs", 1, 256, 1, jobs, &error) ||
        !line.Integer("--seed", 0, std::numeric_limits<std::int64_t>::max(), -1, seed, &error))
        return false;
    settings.deskGenerate = static_cast<int>(deals);
    settings.maxTestRun = static_cast<int>(runs);
    settings.maxStep = static_cast<int>(maxStep);
    settings.deskIdPrefix = idBase;
    settings.jobs = static_cast<int>(jobs);
    settings.draw3 = line.Has("--draw3");
    // Left empty otherwise, which makes SolveTool take a fresh seed for each deal.
    if (seed >= 0) settings.seed = static_cast<std::uint64_t>(seed);
    return true;
}
}  // namespace

int SolverCommands::Generate(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string error;
    GenerationSettings settings;
    if (!line.Parse(args, With(FolderOptions, {"--deals", "--runs", "--max-step", "--id-base", "--jobs", "--seed"}),
                    {"--draw3"}, &error) ||
        !ReadGenerationSettings(line, settings, error))
        return Fail(err, "generate", error, 2);
    ApplyFolders(line);

    // Declared before tool, which keeps a reference to it, so the counter outlives the tool.
    StoredLogCounter logCount;
    SolveTool tool({Paths::DocumentsFolder(), Paths::ApplicationDataFolder()}, logCount);
    if (!tool.GenerateLV(settings, &error)) return Fail(err, "generate", error);
    // A terminal gets one line redrawn in place; a file or pipe gets a plain line about every ten
    // seconds.
    const bool live = isatty(STDERR_FILENO);
    const auto start = Clock::now();
    auto elapsed = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    double lastLine = 0;
    while (tool.Running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (live) {
            // The carriage return goes back to the line's start and the escape sequence erases
            // what a longer earlier line left behind.
            err << '\r' << ProgressLine(tool, settings.deskGenerate, elapsed()) << "\x1b[K" << std::flush;
        } else if (elapsed() - lastLine >= 10) {
            lastLine = elapsed();
            err << ProgressLine(tool, settings.deskGenerate, lastLine) << '\n';
        }
    }
    // Running has turned false by now, so this only joins the thread and fetches the error.
    const bool written = tool.Wait(&error);
    if (live) err << '\r' << "\x1b[K";
    out << ProgressLine(tool, settings.deskGenerate, elapsed()) << '\n' << "Log: " << tool.LogFilePath() << '\n';
    return written ? 0 : Fail(err, "generate", error);
}

// --- 3. Catalogues -----------------------------------------------------------------------

int SolverCommands::MakeData(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string error;
    std::int64_t seed = -1;
    if (!line.Parse(args, {"--into", "--seed"}, {}, &error) ||
        !line.Integer("--seed", 0, std::numeric_limits<std::int64_t>::max(), -1, seed, &error))
        return Fail(err, "make-data", error, 2);
    if (!line.Has("--into")) return Fail(err, "make-data", "--into CATALOGUE is required", 2);
    if (line.Arguments().empty()) return Fail(err, "make-data", "no result files given", 2);

    const std::string into = line.Value("--into");
    GamePlayLvDatas catalogue;
    // A catalogue that does not exist yet starts out empty. One that exists but cannot be read
    // ends the command, or the write below would replace it with the new deals alone.
    if (std::filesystem::exists(into) && !CatalogueFile::ReadFile(into, catalogue, &error))
        return Fail(err, "make-data", error + " (left as it was)");
    CatalogueBuilder builder(seed >= 0 ? static_cast<std::uint64_t>(seed) : SolverRandom::FreshSeed());
    // WriteFile is reached only when MakeData succeeds, so a failed build does not touch the file.
    if (!builder.MakeData(line.Arguments(), catalogue, &error) || !CatalogueFile::WriteFile(into, catalogue, &error))
        return Fail(err, "make-data", error);
    out << into << ": " << catalogue.data.size() << " deals, " << catalogue.DailyIndex.size() << " daily indices\n";
    return 0;
}

int SolverCommands::Export(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string error;
    // Both draw options take a catalogue path here, unlike the --draw3 flag of generate and
    // verify.
    if (!line.Parse(args, With(FolderOptions, {"--draw1", "--draw3"}), {}, &error))
        return Fail(err, "export", error, 2);
    if (!line.Has("--draw1") || !line.Has("--draw3"))
        return Fail(err, "export", "--draw1 CATALOGUE and --draw3 CATALOGUE are required", 2);
    ApplyFolders(line);
    GamePlayLvDatas drawOne, drawThree;
    if (!CatalogueFile::ReadFile(line.Value("--draw1"), drawOne, &error) ||
        !CatalogueFile::ReadFile(line.Value("--draw3"), drawThree, &error) ||
        !CatalogueBuilder::ExportData(drawOne, drawThree, Paths::DocumentsFolder(), &error))
        return Fail(err, "export", error);
    out << "Done export\n";
    return 0;
}

int SolverCommands::CatalogueJson(const Args& args, std::ostream& out, std::ostream& err) {
    // No option parsing: the single argument is the path, whatever it starts with.
    if (args.size() != 1) return Fail(err, "catalogue-json", "give one catalogue file", 2);
    GamePlayLvDatas catalogue;
    std::string error;
    if (!CatalogueFile::ReadFile(args[0], catalogue, &error)) return Fail(err, "catalogue-json", error);
    out << ToJsonLine(catalogue) << '\n';
    return 0;
}

int SolverCommands::Verify(const Args& args, std::ostream& out, std::ostream& err) {
    CommandLine line;
    std::string error;
    if (!line.Parse(args, {}, {"--draw3"}, &error)) return Fail(err, "verify", error, 2);
    if (line.Arguments().size() != 1) return Fail(err, "verify", "give one catalogue file", 2);
    GamePlayLvDatas catalogue;
    if (!CatalogueFile::ReadFile(line.Arguments()[0], catalogue, &error)) return Fail(err, "verify", error);
    // The second argument is true for draw one, the default without --draw3.
    const CatalogueReport report = CatalogueCheck::Verify(catalogue, !line.Has("--draw3"));
    // The table comes before the faults so that it is shown for a faulty catalogue as well.
    out << line.Arguments()[0] << ": " << catalogue.data.size() << " deals, draw "
        << (line.Has("--draw3") ? 3 : 1) << "\n" << CatalogueCheck::BandTable(report);
    for (const std::string& fault : report.faults) err << "FAULT " << fault << '\n';
    if (!report.faults.empty()) return Fail(err, "verify", std::to_string(report.faults.size()) + " faults");
    out << "OK\n";
    return 0;
}

// --- 4. Results ------------------------------------------------------------------------------

int SolverCommands::Result(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) return Fail(err, "result", "give one result file", 2);
    std::string error;
    SavedDeskData result;
    if (!ResultFile::Read(args[0], result, &error)) return Fail(err, "result", error);
    // Each figure is one line, such as "TestRun : 500", in the order Figures lists them.
    for (const auto& [name, value] : ResultFile::Figures(result)) out << name << " : " << value << '\n';
    return 0;
}
