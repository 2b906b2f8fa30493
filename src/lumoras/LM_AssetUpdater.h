#pragma once
// Drives one request that has left the entry point's queue: decides from
// its location flags in which order to try the web, a local copy in private
// storage and the copies shipped with the app; starts the matching loader;
// and after each report decides the next step. A request served from a
// local copy older than five minutes (or from a shipped copy) goes on after
// completion with a background download that refreshes the local copy.
//
// `status` packs the progress of the steps, each step writing its own field:
//   start mode (bits 0-2)  0 none, 1 local first, 2 web first, 3 bundle,
//                          4 once the request completed, 5 once it failed
//   embedded   16 running, 32 succeeded, 48 failed or not possible
//   local      64 running, 128 succeeded, 192 failed or not possible
//   web        256 running, 512 succeeded, 768 failed or not possible
// A step's report first updates the status and decides the next step, and
// only then completes or fails the request (when that step may).
//
// Sections: 1. start  2. steps  3. decisions

#include <memory>

#include "lumoras/LM_Asset.h"
#include "lumoras/LM_Loader.h"
#include "lumoras/LM_URLConfig.h"

class LM_AssetUpdater : public std::enable_shared_from_this<LM_AssetUpdater> {
public:
    explicit LM_AssetUpdater(std::shared_ptr<LM_Asset> asset);

    // Called by the entry point while status is 0.
    void StartLoad();

    // A local copy younger than this is not refreshed from the web.
    static constexpr double RefreshAge = 300;

    static std::int32_t COUNT;
    static LM_URLConfig config;

    std::int32_t updaterId = 0;
    bool ended = false;
    bool loaderChanged = false;
    std::shared_ptr<LM_Loader> loader;
    std::shared_ptr<LM_Asset> asset;
    std::int32_t status = 0;

private:
    // --- 2. Steps ------------------------------------------------------------------------
    void LocalStep(bool complete, bool error);
    void WebStep(bool canComplete, bool canError);
    void EmbeddedStep(bool complete, bool error);
    void AssetBundleStep();
    void Run(std::shared_ptr<LM_Loader> next, const std::string& basePath, std::int32_t mask, std::int32_t done,
             std::int32_t failed, bool complete, bool error);
    void WriteLocalCopy() const;

    // --- 3. Decisions ----------------------------------------------------------------------
    void SetField(std::int32_t mask, std::int32_t value) { status = (status & ~mask) | value; }
    void Decide();
    void End();
    std::string BasePath(std::string LM_CustomURL::*field) const;
    bool Has(LM_AssetLocation part) const { return LM_Has(asset->location, part); }
};
