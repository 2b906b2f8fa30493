#pragma once
// Shows the chosen touch effect wherever the screen is pressed. Effect k
// (from 1) is built from TouchFx[k - 1]; its pool, of three instances that
// recycle the oldest, is added to the pool component on the same object the
// first time the effect is chosen. Effect 0 shows nothing.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "runtime/PoolIdentifier.h"

class TvnPrefabPool;

class TouchFxManager : public Component {
public:
    static constexpr int PoolSize = 3;

    TvnPrefabPool* pool = nullptr;
    std::optional<PoolIdentifier> currentPoolIdentifier;
    std::vector<Template> TouchFx;

    void Awake() override;
    void Update() override;
    void SetFx(int index);
};
