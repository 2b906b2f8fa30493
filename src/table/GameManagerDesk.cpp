// The table controller's desk work: showing a desk as card views, the views
// following the desk, the desk the views show, and applying one move to the
// desk.

#include "engine/core/SceneObject.h"
#include "model/GamePlayTool.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/TableSession.h"

// --- Showing a desk ------------------------------------------------------------------------
// Nothing is created or destroyed: every view is parked under LoadHolder and
// then hung where the desk puts its card. The layout pass places them at the
// end of the frame.

void GameManager::LoadLvFormDeskData(const DeskData& deskData) {
    desk_.Deal(deskData);
    views_.Waste.clear();
    for (Card* view : views_.cardsList) ResetViewForRebuild(view);
    LayOutStock();
    LayOutPiles();
    LayOutWaste();
    LayOutFoundations();
}

void GameManager::ResetViewForRebuild(Card* view) {
    view->AttachTo(parts_.LoadHolder);
    view->cardData.status = cardStatus::inStock;
    view->SetDropTarget(false);
    view->ChangeCardLayout(0);
    view->SetTouchable(false);
    view->ShowBack();
    view->Object().GetTransform().SetLocalRotation(0);
}

void GameManager::LayOutStock() {
    views_.Stock.clear();
    for (const CardRef& record : desk_.Desk().Stock) {
        Card* view = View(record->ID);
        if (!view) continue;
        view->AttachTo(parts_.StocksHolder);
        view->cardData = *record;
        views_.Stock.push_back(view);
    }
}

void GameManager::LayOutPiles() {
    views_.PileList.assign(DeskData::PileCount, CardList{});
    for (size_t p = 0; p < desk_.Desk().Piles.size() && p < parts_.PilesLayout.size(); ++p) {
        Card* below = nullptr;
        for (const CardRef& record : desk_.Desk().Piles[p]->_list) {
            Card* view = View(record->ID);
            if (!view) continue;
            view->AttachTo(below ? &below->Object() : parts_.PilesLayout[p]);
            view->cardData = *record;
            view->ChangeCardLayout(1);
            if (record->status != cardStatus::unshowedInPlie) {
                view->ChangeCardLayout(2);
                view->SetTouchable(true);
                view->ShowFront();
                if (record->status == cardStatus::topOfPile) view->SetDropTarget(true);
            }
            views_.PileList[p]._list.push_back(view);
            below = view;
        }
    }
}

// The fan shows at most the last three waste cards, each 100 units right of
// the one before; older ones lie flat under WasteHolder. Only the top is
// touchable.
void GameManager::LayOutWaste() {
    const auto& records = desk_.Desk().Waste;
    const size_t flat = records.size() >= 4 ? records.size() - 3 : 0;
    Card* previous = nullptr;
    for (size_t i = 0; i < records.size(); ++i) {
        Card* view = View(records[i]->ID);
        if (!view) continue;
        view->ChangeCardLayout(0);
        if (i < flat) view->AttachTo(parts_.WasteHolder);
        else view->AttachTo(previous ? &previous->Object() : parts_.WasteLayout);
        if (i >= flat) previous = view;
        view->cardData = *records[i];
        view->ShowFront();
        views_.Waste.push_back(view);
    }
    if (!views_.Waste.empty()) views_.Waste.back()->SetTouchable(true);
}

void GameManager::LayOutFoundations() {
    views_.FoundationsList.assign(DeskData::FoundationCount, CardList{});
    for (size_t f = 0; f < desk_.Desk().Foundations.size() && f < parts_.FoundationsLayout.size(); ++f) {
        for (const CardRef& record : desk_.Desk().Foundations[f]->_list) {
            Card* view = View(record->ID);
            if (!view) continue;
            view->ChangeCardLayout(2);
            view->AttachTo(parts_.FoundationsLayout[f]);
            view->Object().GetTransform().SetLocalPosition({});
            view->cardData = *record;
            view->SetTouchable(true);
            view->SetDropTarget(true);
            view->ShowFront();
            views_.FoundationsList[f]._list.push_back(view);
        }
    }
}

// --- Following the desk ------------------------------------------------------------------------
// After a drop, a turn or a recycle the views already hang in their new
// places; the view lists and each view's own record take the desk's.

void GameManager::FollowDesk() {
    auto follow = [this](const std::vector<CardRef>& records, std::vector<Card*>& views) {
        views.clear();
        for (const CardRef& record : records) {
            Card* view = View(record->ID);
            if (!view) continue;
            view->cardData = *record;
            views.push_back(view);
        }
    };
    const DeskData& desk = desk_.Desk();
    for (size_t p = 0; p < views_.PileList.size() && p < desk.Piles.size(); ++p)
        follow(desk.Piles[p]->_list, views_.PileList[p]._list);
    for (size_t f = 0; f < views_.FoundationsList.size() && f < desk.Foundations.size(); ++f)
        follow(desk.Foundations[f]->_list, views_.FoundationsList[f]._list);
    follow(desk.Waste, views_.Waste);
    follow(desk.Stock, views_.Stock);
}

// --- The desk the views show -------------------------------------------------------------------
// The view lists with each view's own record; whenever the views follow the
// desk, this is the desk.

DeskData GameManager::ViewsDesk() const {
    DeskData desk;
    desk.Makenew();
    auto read = [](const std::vector<Card*>& views, std::vector<CardRef>& records) {
        for (const Card* view : views) records.push_back(std::make_shared<CardData>(view->cardData));
    };
    for (size_t p = 0; p < views_.PileList.size() && p < desk.Piles.size(); ++p)
        read(views_.PileList[p]._list, desk.Piles[p]->_list);
    for (size_t f = 0; f < views_.FoundationsList.size() && f < desk.Foundations.size(); ++f)
        read(views_.FoundationsList[f]._list, desk.Foundations[f]->_list);
    read(views_.Waste, desk.Waste);
    read(views_.Stock, desk.Stock);
    return desk;
}

// --- Applying a move -----------------------------------------------------------------------------
// A face-down card the move uncovers is turned over: +5 outside Vegas, and a
// flip animation unless auto-complete runs.

void GameManager::MoveDeskData(const CardData& from, const CardData& to) {
    const DeskController::Moved moved = desk_.Move(from, to);
    if (moved.turnedOver < 0) return;
    if (!IsVegas()) Score(from.LocationCode, to.LocationCode, true, moved.turnedOver);
    if (!isAutoComplete) {
        if (Card* view = View(moved.turnedOver)) StartFlip(view);
    }
}
