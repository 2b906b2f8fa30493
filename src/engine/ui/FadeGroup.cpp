/*
 * Climbs from the object to its root; one active group that isn't interactable is enough for
 * false.
 */
#include "engine/ui/FadeGroup.h"

#include "engine/core/SceneObject.h"

bool FadeGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const FadeGroup* group = o->GetComponent<FadeGroup>();
        if (group && group->IsActiveAndEnabled() && !group->interactable_) return false;
    }
    return true;
}
