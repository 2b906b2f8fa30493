// Play-outs per second of the solver's loop on one core (draw one and draw
// three, 150 decisions at most), and whole deals per second when generation
// runs on one or two workers.

#include <benchmark/benchmark.h>

#include <vector>

#include "model/GamePlayTool.h"
#include "tools/CompactDesk.h"
#include "tools/DealSolver.h"

namespace {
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
        solver.PlayOut(deals[next++ % deals.size()], random, line);
        wins += line.won;
        benchmark::DoNotOptimize(line.moves.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["decisions/s"] = benchmark::Counter(static_cast<double>(solver.Decisions()), benchmark::Counter::kIsRate);
    state.counters["won%"] = 100.0 * static_cast<double>(wins) / static_cast<double>(state.iterations());
}

void BM_PlayOutsDrawOne(benchmark::State& state) { PlayOuts(state, true); }
void BM_PlayOutsDrawThree(benchmark::State& state) { PlayOuts(state, false); }
}  // namespace

BENCHMARK(BM_PlayOutsDrawOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayOutsDrawThree)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
