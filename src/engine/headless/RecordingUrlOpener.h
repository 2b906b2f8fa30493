#pragma once
// The headless stand-in for the platform's browser: it opens nothing and
// keeps the addresses asked for, so scripts and tests can see them.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/UrlOpener.h"

class RecordingUrlOpener : public UrlOpener {
public:
    bool OpenURL(const std::string& url) override {
        Log::Info("Not opened in a headless run: " + url);
        opened.push_back(url);
        return true;
    }

    std::vector<std::string> opened;
};
