#include "table/DeskController.h"

#include "model/GamePlayTool.h"

void DeskController::Restart() {
    own_.Makenew();
    desk_ = &own_;
}

void DeskController::ShareWith(DeskData& record) {
    if (&record == desk_) return;
    record._copy(*desk_);
    desk_ = &record;
}

// The rules change the desk (GamePlayTool::ApplyMove, which also turns the
// uncovered pile card up); the report names that card when it was face down.
DeskController::Moved DeskController::Move(const CardData& from, const CardData& to) {
    const auto* pile = Location::IsPile(from.LocationCode) ? desk_->ListAt(from.LocationCode) : nullptr;
    const auto* source = desk_->ListAt(from.LocationCode);
    const size_t before = source ? source->size() : 0;
    CardRef uncovered;
    if (pile && from.index >= 1 && static_cast<size_t>(from.index) <= pile->size())
        uncovered = (*pile)[static_cast<size_t>(from.index - 1)];
    const bool faceDown = uncovered && uncovered->status == cardStatus::unshowedInPlie;
    GamePlayTool::ApplyMove(*desk_, from, to);
    Moved moved;
    moved.applied = source && source->size() != before;
    if (moved.applied && faceDown) moved.turnedOver = uncovered->ID;
    return moved;
}

// --- Undo history ----------------------------------------------------------------------------
// Taken before the action, so the last entry always describes the table
// before the last counted action. Outside Vegas each undo costs 2 points, and
// repeated undos cost the deeper snapshots more.

void DeskController::Snapshot(CurrentGameState& game, int cardid, int parentID, cardStatus parentStatus,
                              Vector3 lastPos) const {
    auto& history = game.deskDatahistory;
    history.emplace_back(*desk_, game.Score, game.RerollCount, cardid, parentID, lastPos, parentStatus);
    if (history.size() > static_cast<size_t>(CurrentGameState::MaxHistory)) history.erase(history.begin());
}

const DeskDatahistory* DeskController::Undo(CurrentGameState& game, bool vegas) const {
    auto& history = game.deskDatahistory;
    if (history.empty()) return nullptr;
    if (!vegas)
        for (DeskDatahistory& entry : history) entry.score -= UndoCost;
    game.UndoCount += 1;
    game.RerollCount = history.back().rerollCount;
    game.Score = history.back().score;
    return &history.back();
}

void DeskController::Forget(CurrentGameState& game) const {
    if (!game.deskDatahistory.empty()) game.deskDatahistory.pop_back();
    if (!game.Line.empty()) game.Line.pop_back();
}
