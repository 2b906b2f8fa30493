/*
 * Keeps one manifest per group and runs it as a routine: Start begins a download or turns to an
 * offline copy, Update carries the download into the cache write, and both ways meet in Open,
 * which parses the bytes. Open or Fail then ends the routine, with dataT set on success and null
 * on failure. Once dataT is there, LoadBundle and LoadDependencies hand out shared bundles from
 * bundleDict, using the manifest's hashes and dependency lists. The same hashes decide which cache
 * files survive the cleaning that follows a successful load.
 */
#include "lumoras/LM_AssetBundleManifest.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "engine/core/Log.h"
#include "lumoras/LM_BundleMode.h"
#include "lumoras/LM_Platform.h"
#include "lumoras/LM_ResourcesLoader.h"
#include "lumoras/Lumoras.h"

namespace fs = std::filesystem;

// Owns the manifests: an entry is found again by its group alone, so basePath counts only in the
// call that creates it.
std::map<std::string, std::shared_ptr<LM_AssetBundleManifest>> LM_AssetBundleManifest::manifestDict;
// Size in bytes of the manifest downloaded last, whatever its group; offline copies do not change
// it.
std::int32_t LM_AssetBundleManifest::total = 0;
float LM_AssetBundleManifest::manifestTimeOut = 3.0f;

namespace {
// A file that cannot be opened gives empty Bytes, which Open turns into a failure.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

// --- 1. Manifests by group -------------------------------------------------------------

std::shared_ptr<LM_AssetBundleManifest> LM_AssetBundleManifest::Get(const std::string& basePath,
                                                                    const std::string& group, bool autoNew) {
    const std::string key = group.empty() ? "$lq_ab_ng" : group;
    auto found = manifestDict.find(key);
    if (found != manifestDict.end()) return found->second;
    if (!autoNew) return nullptr;
    auto manifest = std::make_shared<LM_AssetBundleManifest>(basePath, group);
    // Stored before the routine starts, so a Get for the same group made while it runs finds this
    // manifest instead of starting a second one.
    manifestDict[key] = manifest;
    manifest->StartRoutine();
    return manifest;
}

LM_AssetBundleManifest::LM_AssetBundleManifest(std::string base, std::string group)
    : basePath(std::move(base)), bundleGroup(std::move(group)) {}

// The download URL, the cache path, the packaged path and the name given to Crypt all come from
// this one value, so they must change together.
std::string LM_AssetBundleManifest::manifestName() const {
    return bundleGroup.empty() ? LM_Platform::Name() : bundleGroup;
}

// --- 2. Bundles ------------------------------------------------------------------------

std::optional<LM_Hash128> LM_AssetBundleManifest::GetHash128(const std::string& bundleName) const {
    if (!dataT) return std::nullopt;
    return dataT->GetAssetBundleHash(bundleName);
}

// Only looks up: unlike LoadBundle it starts nothing, and it returns null for a bundle not
// requested so far.
std::shared_ptr<LM_AssetBundle> LM_AssetBundleManifest::GetBundle(const std::string& bundleName) const {
    if (bundleName.empty()) {
        Log::Warning("Something wrong, bundleName should not be null or empty!");
        return nullptr;
    }
    if (!dataT) {
        Log::Warning("Manifest error - Can not load <" + bundleName + ">");
        return nullptr;
    }
    auto found = bundleDict.find(bundleName);
    return found == bundleDict.end() ? nullptr : found->second;
}

std::shared_ptr<LM_AssetBundle> LM_AssetBundleManifest::LoadBundle(const std::string& bundleName) {
    if (!dataT) {
        Log::Warning("Manifest error, can not load <" + bundleName + ">");
        return nullptr;
    }
    // Finished bundles stay in the dictionary too, so a repeated request gets the loaded one back.
    if (auto found = bundleDict.find(bundleName); found != bundleDict.end()) return found->second;
    Log::Debug("LoadBundle: " + bundleName);
    auto bundle = std::make_shared<LM_AssetBundle>(bundleName, dataT->GetAssetBundleHash(bundleName), basePath);
    // Weak pointers, because the bundle holds the callback: a strong pointer to itself would keep
    // it alive forever. shared_from_this requires that a shared_ptr owns the manifest, as in Get.
    std::weak_ptr<LM_AssetBundle> weak = bundle;
    std::weak_ptr<LM_AssetBundleManifest> owner = std::static_pointer_cast<LM_AssetBundleManifest>(shared_from_this());
    bundle->SetOnError([owner, bundleName, weak](const std::string& error) {
        Log::Warning("Bundle error:: " + bundleName + ":" + error);
        auto manifest = owner.lock();
        if (!manifest) return;
        auto found = manifest->bundleDict.find(bundleName);
        // The entry is erased only if it is still this very bundle; a newer one loaded under the
        // same name stays.
        if (found != manifest->bundleDict.end() && found->second == weak.lock()) manifest->bundleDict.erase(found);
    });
    // Entered before the routine starts, so that an error raised during the start already finds
    // the entry to erase.
    bundleDict[bundleName] = bundle;
    bundle->StartRoutine();
    return bundle;
}

std::vector<std::shared_ptr<LM_AssetBundle>> LM_AssetBundleManifest::LoadDependencies(const std::string& bundleName) {
    std::vector<std::shared_ptr<LM_AssetBundle>> pending;
    if (!dataT) {
        Log::Warning(std::string("Manifest is null : End load manifest =") + (isDone() ? "True" : "False"));
        return pending;
    }
    // Every dependency is requested, but only those still loading are returned, which are the ones
    // a caller has to wait for. An empty name or the bundle's own name is skipped; otherwise a
    // bundle would wait for itself.
    for (const std::string& name : dataT->GetAllDependencies(bundleName)) {
        if (name.empty() || name == bundleName) continue;
        auto bundle = LoadBundle(name);
        if (bundle && !bundle->isDone()) pending.push_back(bundle);
    }
    return pending;
}

// --- 3. Loading ------------------------------------------------------------------------

void LM_AssetBundleManifest::Start() {
    LM_ResultLoader::Start();
    static std::mt19937 random{std::random_device{}()};
    // Set even when no download follows, since the failure messages print it. The generator above
    // is static, so it is seeded once per run.
    url = LM_BundleMode::GetBundleURL(basePath, manifestName(),
                                      "?rnd=" + std::to_string(std::uniform_int_distribution<int>(0, 99999)(random)));
    // No server is configured: the offline copies are all there is, and nothing is wrong.
    if (basePath.empty()) return UseOfflineCopy();
    download_ = LM_WWW<Bytes>::Create(url, manifestTimeOut);
    download_->StartRoutine();
}

void LM_AssetBundleManifest::Update() {
    // Two stages, told apart by which pointer is set. Moving the pointer into a local empties the
    // member, so each result is handled once and the next Update looks at write_; with both empty
    // Update does nothing.
    if (download_) {
        if (!download_->isDone()) return;
        auto download = std::move(download_);
        if (download->isError()) {
            Log::Warning("OnManifestLocalError " + download->error);
            return UseOfflineCopy();
        }
        // Read before the next statement moves the bytes away.
        total = static_cast<std::int32_t>(download->dataT.size());
        write_ = LM_CacheWrite::Run(std::move(download->dataT), LM_BundleMode::GetBundleCachePath(manifestName()),
                                    LM_BundleMode::Recompressed());
        return;
    }
    if (write_ && write_->isDone()) {
        auto write = std::move(write_);
        if (write->isError()) return Fail(write->error);
        // Opens the bytes the write hands back, not those of the download, which were moved into
        // it.
        Open(std::move(write->dataT));
    }
}

// Offline: the copy the last download left in the cache, else the packaged
// one. The cached copy is the newer; starting from the packaged one would
// delete every bundle downloaded since the app was built.
void LM_AssetBundleManifest::UseOfflineCopy() {
    std::error_code ignored;
    const std::string cached = LM_BundleMode::GetBundleCachePath(manifestName());
    if (fs::is_regular_file(cached, ignored)) {
        Bytes bytes = ReadFile(cached);
        // The test runs on a copy because Crypt changes the bytes in place and Open applies it
        // again; Open must get them as they were read. A cached copy that does not open as a
        // bundle is passed over for the packaged one.
        Bytes probe = bytes;
        if (LM_BundleMode::Encrypted()) Lumoras::Crypt(probe, manifestName());
        if (AssetBundle::FromBytes(probe)) return Open(std::move(bytes));
    }
    const std::string packaged = LM_ResourcesLoader::FindResource("ab/" + manifestName());
    // Without a packaged copy Open gets empty bytes and fails the manifest, so this path ends the
    // routine too.
    Open(packaged.empty() ? Bytes() : ReadFile(packaged));
}

void LM_AssetBundleManifest::Open(Bytes bytes) {
    if (bytes.empty()) return Fail("manifestBA should not be null!");
    const std::size_t length = bytes.size();
    if (LM_BundleMode::Encrypted()) Lumoras::Crypt(bytes, manifestName());
    const auto bundle = AssetBundle::FromBytes(bytes);
    // Each stage yields an empty value when the one before it failed, so a broken bundle, a
    // missing asset and unreadable JSON all end in the single Fail below.
    const LM_Object text =
        bundle ? bundle->LoadAsset(AssetBundleManifest::AssetName, typeid(std::string)) : LM_Object();
    const auto manifest = text.has_value() ? AssetBundleManifest::FromJson(std::any_cast<std::string>(text)) : nullptr;
    if (!manifest)
        return Fail("AssetBundle Manifest should not be null! - " + url + " bytes: " + std::to_string(length));
    // Set before the routine ends, because loaders test dataT as soon as isDone() holds and take
    // null for a failure. The cleaning comes last as it needs dataT.
    dataT = manifest;
    EndRoutine();
    CleanOldCacheFiles();
}

// Leaves dataT null, by which LM_AssetBundleLoader recognises the failure, and stores the message
// it then shows.
void LM_AssetBundleManifest::Fail(const std::string& message) {
    Log::Warning("ManifestError : " + message + "\n" + url);
    error = message;
    EndRoutine();
}

// --- 4. Cache cleaning -----------------------------------------------------------------

void LM_AssetBundleManifest::CleanOldCacheFiles() const {
    const std::string folder = LM_BundleMode::CachePath();
    std::error_code err;
    if (!fs::is_directory(folder, err)) {
        Log::Warning("LM_AssetBundleManifest.CleanOldCacheFiles(): CachePath not exist: " + folder);
        return;
    }
    if (!dataT) {
        Log::Warning("LM_AssetBundleManifest.CleanOldCacheFiles(): dataT is null! (invalid manifest?)");
        return;
    }
    // Only files named "<32 hex digits><cache extension>" are cache files;
    // the game's own files in the folder are never candidates.
    const std::string extension = LM_BundleMode::GetCacheExtension(LM_BundleMode::mode());
    // Holds whole file names, hash plus the current mode's extension. Files with another extension
    // are not considered at all.
    std::set<std::string> listed;
    for (const std::string& name : dataT->GetAllAssetBundles())
        listed.insert(dataT->GetAssetBundleHash(name).ToString() + extension);
    // With the error code given, a folder that cannot be opened yields no entries instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, err)) {
        const std::string file = entry.path().filename().string();
        // The length test must precede the next line, as compare throws when its start lies beyond
        // the end. With a 3-character extension only names of 35 characters pass.
        if (!entry.is_regular_file() || file.size() != 32 + extension.size()) continue;
        if (file.compare(32, std::string::npos, extension) != 0) continue;
        const auto hash = LM_Hash128::Parse(file.substr(0, 32));
        // Kept are names that are no valid hash, the all-zero hash, this manifest's own file and
        // every listed bundle; what remains is deleted.
        if (!hash || *hash == LM_Hash128{} || file == manifestName() + extension || listed.count(file)) continue;
        std::error_code removeError;
        // A file that cannot be removed is only logged, and the loop goes on with the others.
        fs::remove(entry.path(), removeError);
        if (removeError)
            Log::Warning("Deleting " + entry.path().string() + ": " + removeError.message());
        else if (Lumoras::LOG_ENABLE)
            Log::Info("Deleting invalid cache : " + entry.path().string());
    }
}
