/*
 * Tries a request's load locations one after another until one serves it or none is left.
 * StartLoad picks the first step; each step marks its field as running and hands a loader to Run.
 * The loader's callbacks write the outcome into status, and Decide maps the resulting number to
 * the next step or to End. Requests with the AssetBundle flag take a separate path that bypasses
 * Decide. Callbacks hold weak pointers to the updater, so it must be owned by a shared_ptr.
 */
#include "lumoras/LM_AssetUpdater.h"

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/TextFile.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "lumoras/LM_AssetBundleLoader.h"
#include "lumoras/LM_AssetT.h"
#include "lumoras/LM_FileIOLoader.h"
#include "lumoras/LM_Platform.h"
#include "lumoras/LM_ResourcesLoader.h"
#include "lumoras/LM_WebLoader.h"

namespace {
// The masks do not overlap and a failed step's value is its whole mask, so one sum tells the full
// story: 898 is 2 (web first) + 768 (web failed) + 128 (local succeeded).
constexpr std::int32_t ModeMask = 7, EmbeddedMask = 48, LocalMask = 192, WebMask = 768;
}  // namespace

std::int32_t LM_AssetUpdater::COUNT = 0;
LM_URLConfig LM_AssetUpdater::config;

LM_AssetUpdater::LM_AssetUpdater(std::shared_ptr<LM_Asset> request) : updaterId(COUNT++), asset(std::move(request)) {
    asset->stLoadTime = static_cast<float>(Time::RealTimeSinceStart());
    if (asset->log) asset->log->updater = updaterId;
}

// --- 1. Start -----------------------------------------------------------------------------

void LM_AssetUpdater::StartLoad() {
    asset->Start();
    if (Has(LM_AssetLocation::AssetBundle)) {
        SetField(ModeMask, 3);
        return AssetBundleStep();
    }
    if (asset->typeT == std::type_index(typeid(AssetBundlePtr))) asset->preferLocalContent = false;
    const bool embedded = Has(LM_AssetLocation::Resources) || Has(LM_AssetLocation::StreamingAssets);
    if (Has(LM_AssetLocation::Web)) {
        if (!Has(LM_AssetLocation::Local)) {
            SetField(ModeMask, 2);
            // A step may fail the request only when no later location is left, so the web step may
            // not while a shipped copy can still be tried.
            WebStep(true, !embedded);
        } else if (asset->preferLocalContent) {
            SetField(ModeMask, 1);
            LocalStep(true, false);
        } else {
            SetField(ModeMask, 2);
            WebStep(true, false);
        }
    } else if (Has(LM_AssetLocation::Local)) {
        SetField(ModeMask, 1);
        LocalStep(true, !embedded);
    } else if (embedded) {
        EmbeddedStep(true, true);
    } else {
        // Nothing to load from: the request must not wait for ever.
        asset->Fail("Nothing to load from: location Unknown <" + asset->assetId + ">");
        SetField(ModeMask, 5);
        End();
    }
}

// --- 2. Steps ----------------------------------------------------------------------------

std::string LM_AssetUpdater::BasePath(std::string LM_CustomURL::*field) const {
    std::string path =
        asset->customURL && !(*asset->customURL.*field).empty() ? *asset->customURL.*field : config.*field;
    if (!path.empty() && path.back() != '/') path += '/';
    // Local copies default to the private data folder.
    if (path.empty() && field == &LM_CustomURL::localPath) path = Paths::DataFolder() + "/";
    return path;
}

// Starts a loader for one step: `mask` is the step's field, which reads
// done / failed when the loader reports.
void LM_AssetUpdater::Run(std::shared_ptr<LM_Loader> next, const std::string& basePath, std::int32_t mask,
                          std::int32_t done, std::int32_t failed, bool complete, bool error) {
    // The updater owns the loader and the loader owns these callbacks, so a strong pointer here
    // would form a cycle that keeps both alive.
    std::weak_ptr<LM_AssetUpdater> weak = weak_from_this();
    const bool isWeb = mask == WebMask;
    next->onComplete = [weak, mask, done, complete, isWeb](const LM_Object& loaded) {
        auto self = weak.lock();
        if (!self) return;
        self->SetField(mask, done);
        // Decide has to run before the start mode is overwritten: a local success reads 129 here,
        // but would read 132 once the mode is 4, and no case lists that. It may start the next
        // loader before the request completes.
        self->Decide();
        // Streaming assets also go through the web loader but under the embedded mask, so isWeb is
        // false and they are not copied.
        if (isWeb && self->asset->typeT != std::type_index(typeid(AssetBundlePtr)) &&
            self->Has(LM_AssetLocation::Local))
            self->WriteLocalCopy();
        if (!complete) return;
        self->asset->Complete(loaded);
        self->SetField(ModeMask, self->asset->isComplete() ? 4 : 5);
    };
    next->onError = [weak, mask, failed, error](bool, const std::string& message) {
        auto self = weak.lock();
        if (!self) return;
        self->SetField(mask, failed);
        self->Decide();
        if (!error) return;
        self->asset->Fail(message);
        self->SetField(ModeMask, 5);
    };
    next->Init(asset, basePath);
    loader = std::move(next);
    loaderChanged = true;
}

void LM_AssetUpdater::LocalStep(bool complete, bool error) {
    // A location the request lacks counts as failed at once and no loader starts: 770 becomes 962
    // here, and Decide goes on to the shipped copies.
    if (!Has(LM_AssetLocation::Local)) {
        SetField(LocalMask, 192);
        return Decide();
    }
    SetField(LocalMask, 64);
    Run(std::make_shared<LM_FileIOLoader>(), BasePath(&LM_CustomURL::localPath), LocalMask, 128, 192, complete, error);
}

void LM_AssetUpdater::WebStep(bool canComplete, bool canError) {
    if (!Has(LM_AssetLocation::Web)) {
        SetField(WebMask, 768);
        return Decide();
    }
    SetField(WebMask, 256);
    std::string base = BasePath(&LM_CustomURL::webPath);
    if (base.empty() && !LM_URLConfig::loggedDefaultWebPath) {
        LM_URLConfig::loggedDefaultWebPath = true;
        Log::Warning("Default Web Path not configured, you wont' be able to load from the web");
    }
    if (asset->typeT == std::type_index(typeid(AssetBundlePtr))) base += LM_Platform::Name() + "/";
    Run(std::make_shared<LM_WebLoader>(), base, WebMask, 512, 768, canComplete, canError);
}

void LM_AssetUpdater::EmbeddedStep(bool complete, bool error) {
    const bool resources = Has(LM_AssetLocation::Resources), streaming = Has(LM_AssetLocation::StreamingAssets);
    if (resources && streaming) {
        Log::Warning(
            "Asset can not be in both place Resources & Streaming Assets ? What the different, then?\n"
            "Why bother moving from StreamingAssets to Resources or vice versal?");
    }
    if (!resources && !streaming) {
        SetField(EmbeddedMask, 48);
        return Decide();
    }
    SetField(EmbeddedMask, 16);
    if (resources)
        Run(std::make_shared<LM_ResourcesLoader>(), "", EmbeddedMask, 32, 48, complete, error);
    else
        Run(std::make_shared<LM_WebLoader>(), BasePath(&LM_CustomURL::streamingAssetPath), EmbeddedMask, 32, 48,
            complete, error);
}

// Sets its own callbacks instead of using Run, since Decide has no case for mode 3. Either report
// settles the request and ends the updater, with no other location tried.
void LM_AssetUpdater::AssetBundleStep() {
    auto next = std::make_shared<LM_AssetBundleLoader>();
    std::weak_ptr<LM_AssetUpdater> weak = weak_from_this();
    next->onComplete = [weak](const LM_Object& loaded) {
        if (auto self = weak.lock()) {
            self->asset->Complete(loaded);
            self->SetField(ModeMask, self->asset->isComplete() ? 4 : 5);
            self->End();
        }
    };
    next->onError = [weak](bool, const std::string& message) {
        if (auto self = weak.lock()) {
            self->asset->Fail(message);
            self->SetField(ModeMask, 5);
            self->End();
        }
    };
    next->Init(asset, BasePath(&LM_CustomURL::assetBundlePath));
    loader = std::move(next);
    loaderChanged = true;
}

// A web download kept as the local copy for the next run. The name is the
// one the file loader reads; a name that would leave the local folder is
// never written.
void LM_AssetUpdater::WriteLocalCopy() const {
    if (!asset->www) return;
    const std::string path = LM_FileIOLoader::LocalPath(BasePath(&LM_CustomURL::localPath), asset->assetId);
    if (path.empty()) {
        Log::Warning("Local copy not written, unsafe name <" + asset->assetId + ">");
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const auto& bytes = asset->www->bytes();
    WriteTextFileAtomically(path, std::string(bytes.begin(), bytes.end()));
}

// --- 3. Decisions ---------------------------------------------------------------------------

void LM_AssetUpdater::Decide() {
    const std::int32_t web = status & WebMask;
    // After completion the outcome of the background download ends the updater either way. A
    // refreshed local copy gives 4 + 128 + 512 = 644, which the switch does not list.
    if ((status & ModeMask) == 4 && (web == 512 || web == 768)) return End();
    switch (status) {
        // Local first and found (1 + 128). A copy 299 seconds old ends the work and one of 300 is
        // refreshed; a write time in the future gives a negative age and counts as fresh.
        case 129: {
            const auto age =
                std::chrono::duration<double>(std::filesystem::file_time_type::clock::now() - asset->lastModification)
                    .count();
            if (!Has(LM_AssetLocation::Web) || age < RefreshAge) return End();
            return WebStep(false, false);
        }
        // Local first and failed (1 + 192): shipped copies are next, and their failure is final
        // only without a web location.
        case 193:
            return EmbeddedStep(true, !Has(LM_AssetLocation::Web));
        // A shipped copy served the request (193 + 32), so this download may neither complete nor
        // fail it.
        case 225:
            return WebStep(false, false);
        case 241:
            return WebStep(true, true);
        case 770:
            return LocalStep(true, !Has(LM_AssetLocation::Resources) && !Has(LM_AssetLocation::StreamingAssets));
        case 962:
            return EmbeddedStep(true, true);
        // Nothing follows these. 32 and 48 belong to embedded-only requests, whose mode stays 0
        // until they settle.
        case 32:
        case 48:
        case 514:
        case 898:
        case 994:
        case 1010:
        case 753:
        case 1009:
            return End();
        default:
            Log::Warning(asset->assetId + " Unsupported state : " + std::to_string(status));
            return End();
    }
}

// Decide calls this before the loader's callback settles the request, so ended can be true shortly
// before the request completes or fails.
void LM_AssetUpdater::End() {
    ended = true;
    loader.reset();
    loaderChanged = false;
}
