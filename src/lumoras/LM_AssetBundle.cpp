/*
 * Fetches one bundle as a routine that is polled. Start opens a packaged or cached file at once,
 * or begins a download; Update then moves from download to cache write to Open, one stage at a
 * time. Every outcome ends in Finish, which records the error text and ends the routine.
 */
#include "lumoras/LM_AssetBundle.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "lumoras/LM_BundleMode.h"
#include "lumoras/LM_ResourcesLoader.h"
#include "lumoras/Lumoras.h"

std::int32_t LM_AssetBundle::total = 0;

LM_AssetBundle::LM_AssetBundle(std::string name, const LM_Hash128& hash, std::string basePath)
    : bundleName(std::move(name)), bundleCacheFileName(hash.ToString()), hash_(hash), basePath_(std::move(basePath)) {
    // Reads the members because the parameters have been moved from. The hash in the query gives
    // each content its own URL.
    bundleURL = LM_BundleMode::GetBundleURL(basePath_, bundleName, "?h=" + bundleCacheFileName);
}

void LM_AssetBundle::Start() {
    LM_ResultLoader::Start();
    const std::string packaged = LM_ResourcesLoader::FindResource("ab/" + bundleCacheFileName);
    if (!packaged.empty()) return Open(packaged, false);
    if (LM_BundleMode::HasCache(hash_)) return Open(LM_BundleMode::GetBundleCachePath(bundleCacheFileName), true);
    Download();
}

void LM_AssetBundle::Download() {
    if (basePath_.empty()) {
        Log::Warning("Default AssetBundle Path not configured, you wont' be able to load AssetBundle from the web");
        Finish("AssetBundle Path not configured: " + bundleURL);
        return;
    }
    download_ = LM_WWW<Bytes>::Create(bundleURL);
    download_->SetOnProgress([this](float f) { progress = f; });
    download_->StartRoutine();
}

void LM_AssetBundle::Update() {
    if (download_) {
        if (!download_->isDone()) return;
        if (download_->isError()) return Finish(download_->error);
        // The bytes are moved out and the download dropped, so later calls go on to the write
        // stage below.
        Bytes bytes = std::move(download_->dataT);
        download_.reset();
        total += static_cast<std::int32_t>(bytes.size());
        write_ = LM_CacheWrite::Run(std::move(bytes), LM_BundleMode::GetBundleCachePath(bundleCacheFileName),
                                    LM_BundleMode::Recompressed());
        return;
    }
    if (write_ && write_->isDone()) {
        if (write_->isError()) return Finish(write_->error);
        write_.reset();
        Open(LM_BundleMode::GetBundleCachePath(bundleCacheFileName), true);
    }
}

void LM_AssetBundle::Open(const std::string& path, bool fromCache) {
    std::error_code ignored;
    // A file whose size cannot be read gives the largest value, not 0, so it passes this test and
    // is left to FromFile.
    if (std::filesystem::file_size(path, ignored) == 0) {
        Log::Warning("LoadFromBytes error - bytes is null or empty!");
        return Finish("LoadFromBytes error - bytes is null or empty!");
    }
    AssetBundle::Unscramble unscramble;
    // The bundle name is an input to the unscrambling, so a file opened under another name may not
    // read back. Without encryption the function stays empty.
    if (LM_BundleMode::Encrypted()) unscramble = [this](Bytes& head) { Lumoras::Crypt(head, bundleName); };
    LM_Hash128 content;
    std::string unreadable;
    auto bundle = AssetBundle::FromFile(path, unscramble, &content, &unreadable);
    if (!bundle || content != hash_) {
        // Only the cached copy is deleted. Start looks at packaged files first, so a damaged one
        // fails again on each new attempt.
        if (fromCache) {
            std::error_code ignored;
            std::filesystem::remove(LM_BundleMode::GetBundleCachePath(bundleCacheFileName), ignored);
        }
        return Finish("Bundle <" + bundleName + "> is damaged: its content does not match hash " + bundleCacheFileName);
    }
    bundle->name = bundleName;
    progress = 1;
    // The result is stored before Finish, so it is in place when the routine ends.
    dataT = bundle;
    Finish("");
}

void LM_AssetBundle::Finish(const std::string& failure) {
    // An empty text stands for success.
    error = failure;
    EndRoutine();
}
