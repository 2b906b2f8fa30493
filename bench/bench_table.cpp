// One frame of the table while the deal animation runs, the 52 card views on
// the table: the time of the frame loop (layout, tweens, routines) without
// drawing, and with the accelerated renderer drawing a 1080 x 1920 frame
// (SDL_VIDEODRIVER=offscreen, Mesa's OpenGL). A new deal starts every 45
// frames, so every measured frame has cards flying or flipping. Also the
// rebuild of all 52 views from a desk with the frame that lays them out, and
// frames of play: stock turns (recycling when empty), tap moves and undos,
// each a new one every 10 frames, so copies fly and views flip throughout.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/SdlPlatform.h"
#include "model/GamePlayTool.h"
#include "table/GameManager.h"
#include "table/TableBuilder.h"
#include "table/TableScreens.h"
#include "table/TableSession.h"

namespace {
class QuietSession : public TableSession {
public:
    CurrentGameState& GameState() override { return game_; }
    bool IsDrawOne() override { return drawOne_; }
    void SetDrawOne(bool drawOne) override { drawOne_ = drawOne; }
    void NewGame() override {}
    void StartPlay() override {}
    void Move() override {}
    void ChangeScore(int points) override { game_.Score += points; }
    void EndPlay() override {}
    void SetPause(bool) override {}

private:
    CurrentGameState game_;
    bool drawOne_ = true;
};

class QuietScreens : public TableScreens {
public:
    void SetInputBlocked(bool blocked) override { blocked_ = blocked; }
    bool InputBlocked() const override { return blocked_; }
    void ShowAnnouncement(const std::string&) override {}
    void HideAnnouncement(float) override {}
    void ShowAutoComplete(bool) override {}
    bool IsDraw1Pick() const override { return true; }
    void PlaySound(const std::string&) override {}
    void PlayFoundation() override {}
    void UpdateStep() override {}
    void CaculateTime(int) override {}
    void SetScoreText(const std::string&) override {}

private:
    bool blocked_ = false;
};

constexpr int DealFrames = 45;

DeskData Deal(int seed) {
    std::vector<int> code(52);
    std::iota(code.begin(), code.end(), 0);
    std::rotate(code.begin(), code.begin() + seed % 52, code.end());
    return GamePlayTool::MakeDeskData(code);
}

// The table with its 52 card views on a platform, ready to measure. The
// session and screens are declared first so they outlive the engine.
struct BenchTable {
    QuietSession session;
    QuietScreens screens;
    Engine engine;
    GameManager* table = nullptr;

    BenchTable(Platform& platform, const TableArt& art) : engine(platform) {
        engine.SetTargetFrameRate(0);
        table = BuildTable(nullptr, session, art);
        table->BindScreens(screens);
        engine.RunFrame();
        table->generateCardInstance();
        engine.RunFrames(2);
    }
};

TableArt ShippedArt() { return TableArt::Load(TABLE_RESOURCES_DIR, LoadTexture); }

void RunDealFrames(benchmark::State& state, Platform& platform) {
    BenchTable bench(platform, ShippedArt());
    GameManager* table = bench.table;
    Engine& engine = bench.engine;
    int frame = 0, deals = 0;
    for (auto _ : state) {
        if (frame++ % DealFrames == 0) table->LoadNewLV(Deal(deals++), false);
        engine.RunFrame();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TableFrameHeadless(benchmark::State& state) {
    HeadlessPlatform platform({1080, 1920});
    RunDealFrames(state, platform);
}

// Runs frames on the accelerated renderer, or skips when there is none.
void OnAccelerated(benchmark::State& state, void (*run)(benchmark::State&, Platform&)) {
    SdlPlatform platform({"bench", 1080, 1920, SdlPlatform::Renderer::Accelerated});
    if (!platform.Ok()) {
        state.SkipWithError("no SDL renderer (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    state.SetLabel(platform.RendererName());
    run(state, platform);
}

void BM_TableFrameAccelerated(benchmark::State& state) { OnAccelerated(state, RunDealFrames); }

// Every 10 frames the next action of a cycle: turn the stock, play the first
// move on the table (flown as a tap), turn again, undo.
void PlayAction(GameManager& table, int action) {
    switch (action % 4) {
        case 1: {
            const std::vector<MoveData> moves = GamePlayTool::findAllMove(table.CurrentDesk());
            if (moves.empty()) break;
            table.StoreDeskHistory(moves.front().from.ID, -1, cardStatus::inStock, {});
            table.MoveCard(moves.front().from, moves.front().to, 0.15f);
            break;
        }
        case 3: table.Undo(); break;
        default: table.StockButtonClick(); break;
    }
}

constexpr int ActionFrames = 10;

void RunPlayFrames(benchmark::State& state, Platform& platform) {
    BenchTable bench(platform, ShippedArt());
    GameManager* table = bench.table;
    Engine& engine = bench.engine;
    table->LoadLvFormDeskData(Deal(3));
    engine.RunFrames(2);
    int frame = 0, action = 0;
    for (auto _ : state) {
        if (frame++ % ActionFrames == 0) PlayAction(*table, action++);
        engine.RunFrame();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TablePlayFrameHeadless(benchmark::State& state) {
    HeadlessPlatform platform({1080, 1920});
    RunPlayFrames(state, platform);
}

void BM_TablePlayFrameAccelerated(benchmark::State& state) { OnAccelerated(state, RunPlayFrames); }

// A whole rebuild of the table from a desk (done after every animated move,
// undo and replay step) and the frame that lays it out, without drawing.
void BM_TableRebuild(benchmark::State& state) {
    HeadlessPlatform platform({1080, 1920});
    BenchTable bench(platform, TableArt::Fallback());
    GameManager* table = bench.table;
    const DeskData desks[2] = {Deal(0), Deal(17)};
    int next = 0;
    for (auto _ : state) {
        table->LoadLvFormDeskData(desks[next++ % 2]);
        bench.engine.RunFrame();
    }
}
}  // namespace

BENCHMARK(BM_TableRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableFrameAccelerated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TablePlayFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TablePlayFrameAccelerated)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Offscreen unless the caller chose a video driver: the accelerated
    // renderer without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
