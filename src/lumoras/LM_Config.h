#pragma once
// The library's configuration, as set on the entry point or handed to it by
// a LumoraConfig component. A record: its fields are listed once for JSON.

#include <cstdint>
#include <memory>

#include "lumoras/LM_URLConfig.h"

struct LM_Config {
    // Requests loading at once; 0 or less means 10 new starts per frame.
    std::int32_t maxLoaders = 5;
    // Kept for configuration files; the library does not read them.
    std::int32_t maxRetry = 3;
    std::int32_t retryDelay = 1;
    std::int32_t timeOut = 30;
    // Seconds allowed for downloading a bundle manifest.
    float manifestTimeOut = 3.0f;
    bool clearEditorCache = false;
    bool showGUI = false;
    // The base paths; none until configured.
    std::shared_ptr<LM_URLConfig> urlConfig;

    template <class V> void Fields(V& v) {
        v("maxLoaders", maxLoaders);
        v("maxRetry", maxRetry);
        v("retryDelay", retryDelay);
        v("timeOut", timeOut);
        v("manifestTimeOut", manifestTimeOut);
        v("clearEditorCache", clearEditorCache);
        v("showGUI", showGUI);
        v("urlConfig", urlConfig);
    }
};
