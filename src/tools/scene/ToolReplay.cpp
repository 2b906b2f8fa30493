/*
 * Plays a list of moves on a desk of its own and has the table laid out from it after each entry.
 * Replay ends any earlier run, sets up the desk and starts the ReplayLine coroutine, which awaits
 * MoveCard for each flight.
 */
#include "tools/scene/ToolReplay.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "runtime/LaterFrame.h"
#include "table/Card.h"
#include "table/GameManager.h"

void ToolReplay::Stop() {
    StopRoutine(routine_);
    flight_.Kill(false);
    running_ = false;
}

void ToolReplay::Replay(const std::vector<int>& deskCode, std::vector<MoveData> line, bool draw3) {
    Stop();
    rules_.runtimeDeskdata = GamePlayTool::MakeDeskData(deskCode);
    ReplayMoveData = std::move(line);
    played_ = 0;
    running_ = true;
    if (table) table->LoadLvFormDeskData(rules_.runtimeDeskdata);
    routine_ = StartRoutine(ReplayLine(draw3));
}

Routine ToolReplay::ReplayLine(bool draw3) {
    for (const MoveData& entry : ReplayMoveData) {
        if (entry.IsStockTurn()) {
            // The flag is the reverse of the switch: with draw3 on, RollStock gets false.
            GamePlayTool::RollStock(rules_.runtimeDeskdata, !draw3);
            if (table) table->LoadLvFormDeskData(rules_.runtimeDeskdata);
            co_await Seconds(Replayspeed);
        } else {
            const MoveData move = entry;
            // The desk changes before the flight while the table still shows the old layout; the
            // layout after the flight brings them together.
            rules_.Move(move.from, move.to);
            flight_.Kill(false);
            co_await MoveCard(move.from, move.to, Replayspeed);
            if (table) table->LoadLvFormDeskData(rules_.runtimeDeskdata);
        }
        // Counted before the pause check, so an entry under way when paused still finishes and
        // counts.
        ++played_;
        while (isPaused) co_await NextFrame();
    }
    co_await NextFrame();
    running_ = false;
}

Routine ToolReplay::MoveCard(CardData from, CardData to, float speed) {
    // With no view to fly, the move still shows through ReplayLine's next layout.
    if (!table || from.ID < 0 || static_cast<size_t>(from.ID) >= table->Views().cardsList.size()) co_return;
    co_await LaterFrame();
    Vector3 landing;
    co_await table->LandingPosition(to.LocationCode, &landing);
    SceneObject& view = table->Views().cardsList[static_cast<size_t>(from.ID)]->Object();
    view.SetParent(table->Parts().DragHolder);
    flight_ = Tween::Move(&view, landing, speed);
    // A flight cut short (the view gone) ends the wait as well.
    co_await ForTween(flight_);
}
