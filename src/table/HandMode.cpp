#include "table/HandMode.h"

#include "engine/core/SceneObject.h"
#include "table/GameManager.h"
#include "table/RowLayout.h"

void HandMode::ChangeHandMode(bool isLeftHanded) {
    if (!FoundationGo || !WasteGo || !StockButtonGo || !WasteLayout || !Holder) return;
    // Every piece leaves first, then each is appended again in the order of
    // the mode, so the result never depends on the order before.
    for (SceneObject* piece : {FoundationGo, WasteGo, StockButtonGo, WasteLayout}) piece->SetParent(Holder, false);
    SceneObject& row = Object();
    if (isLeftHanded) {
        WasteGo->SetParent(&row, false);
        FoundationGo->SetParent(&row, false);
        StockButtonGo->SetParent(WasteGo, false);
        WasteLayout->SetParent(WasteGo, false);
    } else {
        FoundationGo->SetParent(&row, false);
        WasteGo->SetParent(&row, false);
        WasteLayout->SetParent(WasteGo, false);
        StockButtonGo->SetParent(WasteGo, false);
    }
    isLeftHanded_ = isLeftHanded;
    // Placed now rather than in the next layout pass, so the fan is measured
    // (and the waste views put back) at the new places.
    for (SceneObject* group : {&row, WasteGo})
        if (auto* layout = group->GetComponent<RowLayout>()) layout->RunLayout();
    if (gameManager) gameManager->GetWastePos();
}
