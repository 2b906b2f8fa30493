#pragma once
// Asset bundles for the theme loader's tests, in the asset library's own
// layout: packaged ones in a temporary resources folder, server ones in a
// folder a local server can serve, one manifest listing both; the private
// data folder (the download cache) is temporary too. Pictures are a few
// bytes each: the picture decoder of these tests records what it is asked to
// decode (name and size) and returns a plain texture of that size.

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "engine/TempFolder.h"
#include "engine/core/Paths.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "lumoras/AssetBundleManifest.h"
#include "lumoras/LM_AssetBundleManifest.h"
#include "lumoras/LM_AssetUpdater.h"
#include "lumoras/LM_BundleMode.h"
#include "lumoras/LM_Platform.h"
#include "lumoras/Lumoras.h"

class RecordingPictures : public PictureDecoder {
public:
    struct Call {
        std::string name;
        PictureSize size;
    };
    std::shared_ptr<Texture> FromFile(const std::string& path, PictureSize size) override { return Record(path, size); }
    std::shared_ptr<Texture> FromSource(ByteSource, const std::string& name, PictureSize size) override {
        return Record(name, size);
    }
    std::vector<Call> Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // How many pictures of bundles whose name holds part were decoded.
    int Count(const std::string& part) {
        int count = 0;
        for (const Call& call : Calls()) count += call.name.find(part) != std::string::npos;
        return count;
    }

private:
    std::shared_ptr<Texture> Record(const std::string& name, PictureSize size) {
        std::lock_guard lock(mutex_);
        calls_.push_back({name, size});
        return Texture::Solid(size.width > 0 ? size.width : 280, size.height > 0 ? size.height : 400, 9, 9, 9);
    }
    std::mutex mutex_;
    std::vector<Call> calls_;
};

class ThemeBundles {
public:
    using Bytes = std::vector<std::uint8_t>;

    ThemeBundles() {
        LM_Platform::SetName("Linux");
        Paths::SetResourcesFolder(resources.Path());
        Paths::SetDataFolder(data.Path());
    }
    ~ThemeBundles() {
        ForgetLoadedBundles();
        LM_AssetUpdater::config = LM_URLConfig();
        LM_Platform::SetName("");
        Paths::ResetToDefaults();
    }
    ThemeBundles(const ThemeBundles&) = delete;
    ThemeBundles& operator=(const ThemeBundles&) = delete;

    // A new run of the game: the library forgets its manifests and bundles (the cache stays).
    static void ForgetLoadedBundles() {
        for (auto& routine : std::vector(Lumoras::routines))
            if (routine->started() && !routine->ended()) routine->EndRoutine();
        Lumoras::routines.clear();
        LM_AssetBundleManifest::manifestDict.clear();
    }

    static AssetBundle Assets(const std::vector<std::pair<std::string, std::string>>& assets) {
        AssetBundle bundle;
        for (const auto& [name, bytes] : assets) bundle.AddBytes(name, Bytes(bytes.begin(), bytes.end()));
        return bundle;
    }
    // The 52 faces of card-face set n (bundles of equal content would share their hash).
    static AssetBundle Faces(int n) {
        std::vector<std::pair<std::string, std::string>> faces;
        for (int id = 0; id < 52; ++id) faces.push_back({std::to_string(id), "png" + std::to_string(n)});
        return Assets(faces);
    }

    // Listed in the manifest and packaged with the game; bytes replace the packaged copy (a damaged one).
    void Package(const std::string& name, const AssetBundle& bundle, std::optional<Bytes> bytes = std::nullopt) {
        const Bytes plain = bundle.ToBytes();
        const LM_Hash128 hash = AssetBundle::ContentHash(plain);
        Write(resources.Path() + "/ab/" + hash.ToString(), bytes ? *bytes : LM_BundleMode::PackagedFile(plain, name));
        manifest.Add(name, hash);
    }
    // Listed in the manifest and only on the server.
    void Publish(const std::string& name, const AssetBundle& bundle) {
        const Bytes plain = bundle.ToBytes();
        manifest.Add(name, AssetBundle::ContentHash(plain));
        Write(ServerFile(name), LM_BundleMode::ServerFile(plain, name));
    }
    std::string ServerFile(const std::string& name) const { return server.Path() + "/unc/Linux/" + name + ".z"; }
    // The manifest, packaged and on the server.
    void WriteManifests() {
        AssetBundle bundle;
        bundle.AddText(AssetBundleManifest::AssetName, manifest.ToJson());
        Write(resources.Path() + "/ab/Linux", LM_BundleMode::PackagedFile(bundle.ToBytes(), "Linux"));
        Write(server.Path() + "/unc/Linux/Linux.z", LM_BundleMode::ServerFile(bundle.ToBytes(), "Linux"));
    }
    // Where the library downloads bundles from.
    static void UseServer(const std::string& base) {
        LM_URLConfig paths;
        paths.assetBundlePath = base;
        paths.Normalise();
        LM_AssetUpdater::config = paths;
    }

    static void Write(const std::string& path, const Bytes& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    TempFolder resources, data, server;
    AssetBundleManifest manifest;
};
