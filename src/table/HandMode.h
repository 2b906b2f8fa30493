#pragma once
// Hand mode: the order of the table's top row for right- or left-handed play.
//
//     right-handed: foundations, waste fan, stock
//     left-handed:  stock, waste fan, foundations
//
// The component sits on the row itself (a RowLayout). FoundationGo groups the
// four foundation slots; WasteGo (a RowLayout too) holds the waste slot
// (WasteLayout: the fan's root with the flat waste behind it) and the stock
// slot (StockButtonGo: the stock button with the stock behind it). Cards lying
// in these slots are their children, so they move with them. The fan still
// opens to the right in both modes. A change places the slots at once; the
// table then re-measures the fan places (GetWastePos).

#include "engine/core/Component.h"

class GameManager;
class SceneObject;

class HandMode : public Component {
public:
    SceneObject* FoundationGo = nullptr;
    SceneObject* WasteGo = nullptr;
    SceneObject* StockButtonGo = nullptr;
    SceneObject* WasteLayout = nullptr;
    SceneObject* Holder = nullptr;  // a parent for the moment of the change (outside the row)
    GameManager* gameManager = nullptr;

    void ChangeHandMode(bool isLeftHanded);
    bool IsLeftHanded() const { return isLeftHanded_; }

private:
    bool isLeftHanded_ = false;
};
