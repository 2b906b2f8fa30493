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

namespace {
// The rules change the desk (GamePlayTool, which also turns the uncovered
// pile card up); the report names that card when it was face down.
template <class Apply>
DeskController::Moved Report(DeskData& desk, const CardData& from, Apply apply) {
    const auto* pile = Location::IsPile(from.LocationCode) ? desk.ListAt(from.LocationCode) : nullptr;
    const auto* source = desk.ListAt(from.LocationCode);
    const size_t before = source ? source->size() : 0;
    CardRef uncovered;
    if (pile && from.index >= 1 && static_cast<size_t>(from.index) <= pile->size())
        uncovered = (*pile)[static_cast<size_t>(from.index - 1)];
    const bool faceDown = uncovered && uncovered->status == cardStatus::unshowedInPlie;
    apply();
    DeskController::Moved moved;
    moved.applied = source && source->size() != before;
    if (moved.applied && faceDown) moved.turnedOver = uncovered->ID;
    return moved;
}
}  // namespace

DeskController::Moved DeskController::Move(const CardData& from, const CardData& to) {
    return Report(*desk_, from, [&] { GamePlayTool::ApplyMove(*desk_, from, to); });
}

DeskController::Moved DeskController::Drop(const MoveData& move) {
    return Report(*desk_, move.from, [&] { GamePlayTool::ApplyDrop(*desk_, move); });
}

// --- Stock -----------------------------------------------------------------------------------

StockPress DeskController::NextPress(int recycles, bool drawOne, bool vegas) const {
    return StockRules::Press(desk_->Stock.size(), desk_->Waste.size(), drawOne, vegas, recycles);
}

// Each command does only its own kind of press: a turn needs a stock, a
// recycle an empty one.
DeskController::Pressed DeskController::Turn(bool drawOne) {
    if (desk_->Stock.empty()) return {};
    const size_t before = desk_->Waste.size();
    GamePlayTool::RollStock(*desk_, drawOne);
    Pressed pressed;
    for (size_t i = before; i < desk_->Waste.size(); ++i) pressed.cards.push_back(desk_->Waste[i]->ID);
    return pressed;
}

DeskController::Pressed DeskController::Recycle(CurrentGameState& game, bool drawOne, bool vegas) {
    if (!desk_->Stock.empty()) return {};
    GamePlayTool::RollStock(*desk_, drawOne);
    const RecycleCost cost = StockRules::Recycle(drawOne, vegas, game.RerollCount);
    game.RerollCount = cost.recycles;
    Pressed pressed;
    for (const CardRef& card : desk_->Stock) pressed.cards.push_back(card->ID);
    pressed.points = cost.points;
    return pressed;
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
