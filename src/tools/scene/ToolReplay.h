#pragma once
// The tool's replay of a result's winning line on the table: the deal is laid
// out as dealt, then each entry in turn: a stock turn turns the stock (by the
// tool's draw switch) and the desk is laid out again after Replayspeed
// seconds; a move is applied to the replay's own desk, its card flies to its
// landing place in Replayspeed seconds, and the desk is laid out again. While
// paused, the replay waits between entries. A new Replay starts over from the
// deal as dealt.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TweenHandle.h"
#include "model/GamePlayTool.h"
#include "model/MoveData.h"

class GameManager;

class ToolReplay : public Component {
public:
    static constexpr float DefaultSpeed = 0.2f;

    GameManager* table = nullptr;
    float Replayspeed = DefaultSpeed;  // seconds per replayed entry
    bool isPaused = false;

    void Replay(const std::vector<int>& deskCode, std::vector<MoveData> line, bool draw3);
    void Stop();
    void PauseReplay() { isPaused = !isPaused; }
    bool Running() const { return running_; }
    // Entries of the line played so far, and how many it has.
    size_t Played() const { return played_; }
    size_t Length() const { return ReplayMoveData.size(); }
    const DeskData& Desk() const { return rules_.runtimeDeskdata; }

    std::vector<MoveData> ReplayMoveData;

private:
    Routine ReplayLine(bool draw3);
    // Flies card from.ID's view to where `to` will lie, in speed seconds.
    Routine MoveCard(CardData from, CardData to, float speed);

    GamePlayTool rules_;
    RoutineHandle routine_;
    TweenHandle flight_;
    size_t played_ = 0;
    bool running_ = false;
};
