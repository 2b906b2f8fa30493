/*
 * Swaps a day cell between mark and number; the number is hidden through its alpha and its object
 * stays active.
 */
#include "daily/DailyStatus.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void DailyStatus::ChangetoDoneCheckMark() {
    if (Done) Done->SetActive(true);
    if (Label) Label->SetColor({1, 1, 1, 0});
}

void DailyStatus::ChangetoUndoneCheckMark() {
    if (Done) Done->SetActive(false);
    if (Label) Label->SetColor({1, 1, 1, 1});
}

bool DailyStatus::IsDoneShown() const { return Done && Done->ActiveSelf(); }
