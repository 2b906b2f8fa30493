#pragma once
// Holds the app's service configuration (StoreConfig), set by the app at
// start from the packaged file.

#include "runtime/MonoSingleton.h"
#include "services/StoreConfig.h"

class ConfigManager : public MonoSingleton<ConfigManager, SingletonMaking::OnFirstUse> {
public:
    StoreConfig StoreConfigAsset;

    const AdsConfig& adsConfig() { return StoreConfigAsset.adsConfig(); }
};
