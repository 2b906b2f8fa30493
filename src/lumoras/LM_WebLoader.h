#pragma once
// Loads a request from a web address. Requests for the same address (or
// the same version hash) share one download while it is alive: running and
// finished downloads are kept by key in the weak cache `loading`.

#include "lumoras/LM_Cache.h"
#include "lumoras/LM_Loader.h"

class WebRequest;

class LM_WebLoader : public LM_Loader {
public:
    std::string LoaderName() const override { return "Web"; }
    LM_Loader& Init(std::shared_ptr<LM_Asset> asset, const std::string& basePath) override;

    std::shared_ptr<WebRequest> www;
    static LM_Cache& loading();

protected:
    void Update() override;
};
