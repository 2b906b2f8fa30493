// Boot to the first playable deal: the real scenes, headless, from a fresh
// engine to the session's DoneInit, on a first start (no saved files) and on
// a start that restores a saved game. The frame waits of the boot cost no
// wall time headless; the counter "frames" gives how many frames boot takes,
// so the time a real window needs is about frames / 60 s plus this CPU time.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/GameOptions.h"
#include "app/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "session/GameStates.h"

namespace {
std::string FreshFolder() {
    std::random_device seed;
    auto path = std::filesystem::temp_directory_path() / ("bench-boot-" + std::to_string(seed()));
    std::filesystem::create_directories(path);
    return path.string();
}

// Boots once; returns the frames it took.
int BootOnce() {
    HeadlessPlatform platform({1080, 1920});
    Engine engine(platform);
    GameScenes::Register(GameOptions{});
    SceneManager::LoadScene(GameScenes::Boot);
    int frames = 0;
    for (; frames < 1200; ++frames) {
        GameStates* states = FindObjectOfType<GameStates>();
        if (states && states->DoneInit) break;
        engine.RunFrame();
    }
    engine.SendApplicationQuit();
    return frames;
}

void Boot(benchmark::State& state, bool restore) {
    Log::SetMinimumLevel(LogLevel::Error);
    Paths::SetResourcesFolder(SOLITAIRE_BENCH_RESOURCES);
    std::string folder = FreshFolder();
    Paths::SetDataFolder(folder);
    if (restore) BootOnce();  // leaves a saved game behind
    int frames = 0;
    for (auto _ : state) {
        if (!restore) {
            state.PauseTiming();
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            state.ResumeTiming();
        }
        frames = BootOnce();
    }
    state.counters["frames"] = frames;
    std::filesystem::remove_all(folder);
}

void BM_BootFirstStart(benchmark::State& state) { Boot(state, false); }
void BM_BootRestore(benchmark::State& state) { Boot(state, true); }
}  // namespace

BENCHMARK(BM_BootFirstStart)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BootRestore)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
