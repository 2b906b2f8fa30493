#pragma once
// Opens addresses with SDL_OpenURL: the desktop's browser, the browser tab
// of the web build, or the phone's store app.

#include "engine/core/UrlOpener.h"

class SdlUrlOpener : public UrlOpener {
public:
    bool OpenURL(const std::string& url) override;
};
