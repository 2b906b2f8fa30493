/*
 * Spawns the chosen effect from a pool on a press; SetFx must have found or added that pool first,
 * since Update does nothing without its identifier.
 */
#include "table/TouchFxManager.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "runtime/TvnPrefabPool.h"

void TouchFxManager::Awake() {
    if (!pool) pool = GetComponent<TvnPrefabPool>();
}

void TouchFxManager::SetFx(int index) {
    // Cleared first, so index 0, an index past the list or a missing pool leaves no effect chosen.
    currentPoolIdentifier.reset();
    if (index <= 0 || index > static_cast<int>(TouchFx.size()) || !pool) return;
    const Template& effect = TouchFx[static_cast<size_t>(index - 1)];
    // The pool is looked up by the template's name, so choosing an effect again adds no second
    // pool.
    currentPoolIdentifier = pool->GetPool(effect.Name());
    if (currentPoolIdentifier) return;
    PoolProperties properties(effect.Name(), Source::Prefab, effect.Name(), effect, PoolSize, PoolSize,
                              Behaviour::CycleUsed);
    currentPoolIdentifier = pool->AddPool(std::move(properties));
}

// Instances are never returned: with three and CycleUsed the oldest is reused.
void TouchFxManager::Update() {
    if (!currentPoolIdentifier || !pool || !Input::GetMouseButtonDown(0)) return;
    SceneObject* effect = pool->Spawn(*currentPoolIdentifier);
    if (!effect) return;
    // Moved while inactive, so a reused instance does not jump across the screen.
    effect->SetActive(false);
    Vector3 at = Camera::ScreenToWorldPoint(Input::MousePosition());
    at.z = 0;
    effect->GetTransform().SetPosition(at);
    effect->SetActive(true);
}
