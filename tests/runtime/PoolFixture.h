#pragma once
// A headless engine with one pool component on an object named "Pools", and
// helpers to configure pools and run frames.

#include <functional>
#include <string>
#include <utility>

#include "HeadlessEngineTest.h"
#include "engine/core/Template.h"
#include "runtime/TvnPrefabPool.h"

// Runs an action in its Update, before the frame's routines resume.
class UpdateHook : public Component {
public:
    std::function<void()> action;
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

class PoolTest : public HeadlessEngineTest {
protected:
    SceneObject* holder = SceneObject::Create("Pools");
    TvnPrefabPool* pools = holder->AddComponent<TvnPrefabPool>();

    static Template Card() {
        return Template("Card", [](SceneObject&) {});
    }
    static PoolProperties Props(int initial, int maximum, Behaviour behaviour = Behaviour::None,
                                const std::string& name = "CardPrefab") {
        return PoolProperties(name, Source::Prefab, "", Card(), initial, maximum, behaviour);
    }
    // Configures one pool and runs the first frame, which starts the component.
    PoolIdentifier StartWith(PoolProperties properties) {
        pools->m_poolProperties.push_back(std::move(properties));
        engine.RunFrame();
        return PoolIdentifier{static_cast<int>(pools->m_poolProperties.size()) - 1};
    }
    std::size_t Count(PoolIdentifier id) const { return pools->PoolContents()[id.Index].m_instances.size(); }
};
