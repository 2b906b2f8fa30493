#pragma once
// A scene component that hands its configuration to the library's entry
// point when it is created.

#include "engine/core/Component.h"
#include "lumoras/LM_Config.h"

class LumoraConfig : public Component {
public:
    LumoraConfig() = default;
    explicit LumoraConfig(LM_Config config) : Config(std::move(config)) {}
    void Awake() override;

    LM_Config Config;
};
