// The exact solver's figures.
//
//   bench_exact [--deals N] [OPTIONS]    N deals from seeds 1..N (default 500), draw one and draw three
//   bench_exact --catalogue [OPTIONS]    every deal of data/draw1.catalogue and data/draw3.catalogue
//   bench_exact --check N [OPTIONS]      the solver against the tests' reference search on N small
//                                        desks (tests/exact/ReferencePositions), in all four modes
//
// OPTIONS: --jobs J (solves at once, default 1), --seconds S (time budget per
// solve, default the game's 2), --nodes N (a node budget too: figures that do
// not depend on the machine's load), --mb M (memory budget per solve, default
// the game's 64), --draw 1|3 (one draw mode only), --only S,S,... (just these
// seeds), --vegas (the Vegas stock rules), --each (a line per deal: name,
// result, ms, nodes).
// Each solve runs on one thread with the game's memory budget; --jobs runs
// that many solves at once (each still on one core). Prints, per draw mode,
// the share answered won or lost, the median and 95th-percentile time, nodes
// per second and the largest peak memory; the catalogue run fails (exit 1)
// when a deal does not come out won, naming it. The check prints, per mode,
// how many desks the reference answered and how both answered, then every
// disagreement with its desk as a test fixture, and fails (exit 1) on any;
// --positions P sets the reference's budget (default 300000 positions).

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "exact/ExactSolver.h"
#include "exact/ReferenceCheck.h"
#include "exact/ReferencePositions.h"
#include "model/CatalogueFile.h"
#include "model/GamePlayTool.h"

namespace {
struct Deal {
    std::string name;
    std::vector<int> code;
};

// SplitMix64 drives a Fisher-Yates shuffle, so seed k is the same deal everywhere.
std::vector<int> SeededDeal(std::uint64_t seed) {
    std::vector<int> code(52);
    for (int i = 0; i < 52; ++i) code[static_cast<size_t>(i)] = i;
    std::uint64_t state = seed;
    auto next = [&state] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    for (int i = 51; i > 0; --i) std::swap(code[static_cast<size_t>(i)], code[next() % static_cast<std::uint64_t>(i + 1)]);
    return code;
}

struct Options {
    int jobs = 1;
    SolveLimits limits;
    bool each = false;
    bool vegas = false;
    int draw = 0;  // 1 or 3: that draw mode only; 0: both
    std::size_t referencePositions = 300'000;
};

// "5,17,230": those seeds.
std::vector<int> SeedList(const char* text) {
    std::vector<int> seeds;
    for (const char* at = text; *at;) {
        char* end = nullptr;
        const long seed = std::strtol(at, &end, 10);
        if (end == at) break;
        if (seed > 0) seeds.push_back(static_cast<int>(seed));
        at = *end == ',' ? end + 1 : end;
    }
    return seeds;
}

const char* ResultName(SolveResult result) {
    return result == SolveResult::Won ? "won" : result == SolveResult::Lost ? "lost" : "unknown";
}

std::vector<SolveAnswer> SolveAll(const std::vector<Deal>& deals, bool drawOne, const Options& options) {
    std::vector<SolveAnswer> answers(deals.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k; (k = next++) < deals.size();) {
            answers[k] = SolveDesk(GamePlayTool::MakeDeskData(deals[k].code), {drawOne, options.vegas}, options.limits);
            answers[k].line.clear();
        }
    };
    std::vector<std::jthread> workers;
    for (int j = 0; j < options.jobs; ++j) workers.emplace_back(work);
    workers.clear();
    if (options.each)
        for (size_t k = 0; k < deals.size(); ++k)
            std::printf("  %s %s %s %.1f ms %llu nodes\n", drawOne ? "draw-one" : "draw-three", deals[k].name.c_str(),
                        ResultName(answers[k].result), answers[k].ms,
                        static_cast<unsigned long long>(answers[k].nodes));
    return answers;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

void Report(const char* mode, const std::vector<SolveAnswer>& answers) {
    int won = 0, lost = 0;
    std::uint64_t nodes = 0;
    double seconds = 0;
    std::size_t peak = 0;
    std::vector<double> ms;
    for (const SolveAnswer& a : answers) {
        won += a.result == SolveResult::Won;
        lost += a.result == SolveResult::Lost;
        nodes += a.nodes;
        seconds += a.ms / 1000;
        peak = std::max(peak, a.peakBytes);
        ms.push_back(a.ms);
    }
    const double n = static_cast<double>(answers.size());
    std::printf("%-10s deals %5zu  won %5d  lost %4d  unknown %4zu  answered %5.1f %%  median %7.1f ms  p95 %7.1f ms"
                "  %5.2f M nodes/s  peak %5.1f MB\n",
                mode, answers.size(), won, lost, answers.size() - won - lost, 100.0 * (won + lost) / n,
                Percentile(ms, 0.5), Percentile(ms, 0.95), seconds > 0 ? nodes / seconds / 1e6 : 0,
                static_cast<double>(peak) / (1 << 20));
}

std::vector<Deal> CatalogueDeals(const char* file) {
    GamePlayLvDatas catalogue;
    std::string error;
    if (!CatalogueFile::ReadFile(std::string(EXACT_BENCH_DATA_DIR) + "/" + file, catalogue, &error))
        std::fprintf(stderr, "bench_exact: %s\n", error.c_str());
    std::vector<Deal> deals;
    for (const GamePlayLvData& entry : catalogue.data) deals.push_back({entry.ID, entry.DeskCode});
    return deals;
}

// How the desks of one mode came out in the check.
struct CheckTally {
    int checked = 0, won = 0, lost = 0, unknown = 0, faults = 0;
    std::uint64_t positions = 0, nodes = 0;

    void Add(const CheckVerdict& verdict) {
        ++checked;
        won += verdict.reference == SolveResult::Won;
        lost += verdict.reference == SolveResult::Lost;
        unknown += verdict.solver == SolveResult::Unknown;
        faults += !verdict.fault.empty();
        positions += verdict.positions;
        nodes += verdict.nodes;
    }
    void Print(const char* mode) const {
        const double n = checked ? checked : 1;
        std::printf("%-17s checked %5d  won %5d  lost %5d  solver unknown %4d  faults %3d  positions %6.0f  nodes %6.0f\n",
                    mode, checked, won, lost, unknown, faults, static_cast<double>(positions) / n,
                    static_cast<double>(nodes) / n);
    }
};

int Check(std::uint64_t count, const Options& options) {
    std::vector<GamePlayLvData> catalogues[2];
    for (int c = 0; c < 2; ++c) {
        std::string error;
        GamePlayLvDatas catalogue;
        if (!CatalogueFile::ReadFile(std::string(EXACT_BENCH_DATA_DIR) + (c ? "/draw3.catalogue" : "/draw1.catalogue"),
                                     catalogue, &error)) {
            std::fprintf(stderr, "bench_exact: %s\n", error.c_str());
            return 2;
        }
        catalogues[c] = catalogue.data;
    }
    // Draw one, draw three, Vegas draw one, Vegas draw three after 0 to 2 recycles.
    const char* modes[] = {"draw one", "draw three", "Vegas draw one", "Vegas draw three"};
    CheckTally tallies[4];
    std::vector<std::string> faults;
    std::mutex lock;
    std::atomic<std::uint64_t> next{1};
    auto work = [&] {
        for (std::uint64_t k; (k = next++) <= count;) {
            const DeskData desk = ReferencePositions::Nth(k, catalogues[0], catalogues[1]);
            for (int m = 0; m < 4; ++m) {
                const SolveRules rules{m % 2 == 0, m >= 2, m == 3 ? static_cast<int>(k % 3) : 0};
                const CheckVerdict verdict =
                    ReferenceCheck::Compare(desk, rules, {options.referencePositions, true}, options.limits);
                if (verdict.reference == SolveResult::Unknown) continue;
                const std::lock_guard hold(lock);
                tallies[m].Add(verdict);
                if (!verdict.fault.empty())
                    faults.push_back("desk " + std::to_string(k) + ", " + ReferenceCheck::ModeName(rules) + ": " +
                                     verdict.fault + "\n    " + ReferenceCheck::Literal(desk));
            }
        }
    };
    std::vector<std::jthread> workers;
    for (int j = 0; j < options.jobs; ++j) workers.emplace_back(work);
    workers.clear();
    std::printf("exact solver against the reference search, %llu desks, at most %zu positions each\n",
                static_cast<unsigned long long>(count), options.referencePositions);
    for (int m = 0; m < 4; ++m) tallies[m].Print(modes[m]);
    for (const std::string& fault : faults) std::printf("  %s\n", fault.c_str());
    return faults.empty() ? 0 : 1;
}

int Catalogues(const Options& options) {
    int failures = 0;
    for (const auto& [file, drawOne] : {std::pair{"draw1.catalogue", true}, std::pair{"draw3.catalogue", false}}) {
        const std::vector<Deal> deals = CatalogueDeals(file);
        const std::vector<SolveAnswer> answers = SolveAll(deals, drawOne, options);
        Report(drawOne ? "draw one" : "draw three", answers);
        for (size_t k = 0; k < deals.size(); ++k) {
            if (answers[k].result == SolveResult::Won) continue;
            ++failures;
            std::printf("  not won: %s (%s)\n", deals[k].name.c_str(),
                        answers[k].result == SolveResult::Lost ? "lost" : "unknown");
        }
    }
    return failures == 0 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    int count = 500;
    bool catalogue = false;
    std::uint64_t check = 0;
    std::vector<int> seeds;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--catalogue")) catalogue = true;
        else if (!std::strcmp(argv[i], "--each")) options.each = true;
        else if (!std::strcmp(argv[i], "--check") && i + 1 < argc) check = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--positions") && i + 1 < argc) options.referencePositions = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--vegas")) options.vegas = true;
        else if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc) options.jobs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--deals") && i + 1 < argc) count = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) options.limits.maxSeconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--nodes") && i + 1 < argc) options.limits.maxNodes = std::strtoull(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--mb") && i + 1 < argc) options.limits.maxBytes = std::strtoull(argv[++i], nullptr, 10) << 20;
        else if (!std::strcmp(argv[i], "--draw") && i + 1 < argc) options.draw = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) seeds = SeedList(argv[++i]);
        else {
            std::fprintf(stderr, "usage: bench_exact [--deals N | --only S,S,...] | --catalogue | --check N [--positions P], then [--jobs J] [--seconds S] [--nodes N] [--mb M] [--draw 1|3] [--vegas] [--each]\n");
            return 2;
        }
    }
    if (catalogue) return Catalogues(options);
    if (check) return Check(check, options);
    if (seeds.empty())
        for (int seed = 1; seed <= count; ++seed) seeds.push_back(seed);
    std::vector<Deal> deals;
    for (const int seed : seeds) deals.push_back({std::to_string(seed), SeededDeal(static_cast<std::uint64_t>(seed))});
    std::printf("exact solver, %zu seeded deals%s, %g s and %zu MB per solve, %d at once\n", deals.size(),
                options.vegas ? " in Vegas" : "", options.limits.maxSeconds, options.limits.maxBytes >> 20,
                options.jobs);
    if (options.draw != 3) Report("draw one", SolveAll(deals, true, options));
    if (options.draw != 1) Report("draw three", SolveAll(deals, false, options));
    return 0;
}
