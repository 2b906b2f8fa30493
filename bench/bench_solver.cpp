// Play-outs per second of the solver's loop on one core (draw one and draw
// three, 150 decisions at most), and play-outs per second of whole
// generations (deals, files and all) on one and on two workers.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/GamePlayTool.h"
#include "model/CompactDesk.h"
#include "tools/DealSolver.h"
#include "tools/SolveTool.h"

namespace {
// The fixed seed repeats the same deals from run to run, so the draw-one and draw-three timings
// are taken on the same desks.
std::vector<CompactDesk> Deals(int count) {
    SolverRandom random(2024);
    std::vector<CompactDesk> deals;
    for (int i = 0; i < count; ++i) {
        CompactDesk desk;
        CompactDesk::FromDesk(GamePlayTool::MakeDeskData(DealSolver::RandomLv(random)), desk);
        deals.push_back(desk);
    }
    return deals;
}

void PlayOuts(benchmark::State& state, bool drawOne) {
    const std::vector<CompactDesk> deals = Deals(64);
    DealSolver solver(150, drawOne);
    SolverRandom random(7);
    PlayOutLine line;
    size_t next = 0;
    std::int64_t wins = 0;
    for (auto _ : state) {
        // The index wraps, so the 65th iteration plays deal 0 again.
        solver.PlayOut(deals[next++ % deals.size()], random, line);
        wins += line.won;
        // Nothing else here reads the moves; this keeps the compiler from discarding the work of
        // storing them.
        benchmark::DoNotOptimize(line.moves.data());
    }
    state.SetItemsProcessed(state.iterations());
    // kIsRate divides the count by the measured time, so the solver's count is passed undivided.
    state.counters["decisions/s"] = benchmark::Counter(static_cast<double>(solver.Decisions()), benchmark::Counter::kIsRate);
    state.counters["won%"] = 100.0 * static_cast<double>(wins) / static_cast<double>(state.iterations());
}

void BM_PlayOutsDrawOne(benchmark::State& state) { PlayOuts(state, true); }
void BM_PlayOutsDrawThree(benchmark::State& state) { PlayOuts(state, false); }

// Answers 0 every time, so the log number does not vary between generations.
class FixedLogNumber : public LogCounter {
public:
    int TakeLogNumber() override { return 0; }
};

// Whole generations of 96 draw-one deals of 200 play-outs, with range(0) workers, files included.
void BM_GenerationJobs(benchmark::State& state) {
    // The worker count is part of the name, which keeps the one-worker and two-worker runs in
    // separate folders.
    const auto folder = std::filesystem::temp_directory_path() / ("bench-solver-" + std::to_string(state.range(0)));
    FixedLogNumber logNumber;
    SolveTool tool({folder.string() + "/docs", folder.string() + "/appdata"}, logNumber);
    GenerationSettings settings;
    settings.deskGenerate = 96;
    settings.maxTestRun = 200;
    settings.maxStep = 150;
    settings.jobs = static_cast<int>(state.range(0));
    settings.seed = 11;
    for (auto _ : state) {
        tool.GenerateLV(settings);
        // Waiting inside the loop puts the workers' whole run in the measured time, and no
        // generation is still writing when the folder is removed below.
        tool.Wait();
    }
    // One iteration counts as 96 * 200 = 19200 play-outs.
    state.SetItemsProcessed(state.iterations() * settings.deskGenerate * settings.maxTestRun);
    std::filesystem::remove_all(folder);
}
}  // namespace

BENCHMARK(BM_PlayOutsDrawOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayOutsDrawThree)->Unit(benchmark::kMicrosecond);
// Wall-clock time is used because the default, the main thread's CPU time, would leave out work
// done on worker threads.
BENCHMARK(BM_GenerationJobs)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
