/*
 * Turns the encoded pictures of a bundle into one texture or a whole sprite atlas. Both paths pick
 * the byte assets and pass them to Decode, which gives the decoder a way to read the bytes rather
 * than the bytes themselves. An atlas splits this work over several threads and puts the sprites
 * together on the calling one.
 */
#include "lumoras/LM_PictureAssets.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerJob.h"
#include "engine/render/PictureDecoder.h"

namespace {
// The texture reads the asset from the bundle (its file) whenever it decodes,
// so no copy of the encoded bytes stays in memory.
TexturePtr Decode(PictureDecoder& decoder, const AssetBundlePtr& bundle, const AssetBundle::Asset& asset,
                  PictureSize size) {
    // The asset must be an element of bundle->assets, or this subtraction has no meaning. The
    // reader captures the index and a shared pointer, which keeps the bundle alive as long as the
    // reader exists.
    const std::size_t index = static_cast<std::size_t>(&asset - bundle->assets.data());
    auto read = [bundle, index] {
        LM_Object data = bundle->Data(bundle->assets[index]);
        auto* bytes = std::any_cast<Bytes>(&data);
        return bytes ? std::move(*bytes) : Bytes();
    };
    return decoder.FromSource(read, bundle->name + "|" + asset.name, size);
}
}  // namespace

PictureDecoder* LM_PictureAssets::Decoder() {
    PictureDecoder* decoder = Engine::Current() ? Engine::Current()->Pictures() : nullptr;
    if (!decoder) Log::Warning("No picture decoder installed: bundle pictures cannot be decoded");
    return decoder;
}

TexturePtr LM_PictureAssets::Picture(PictureDecoder& decoder, const AssetBundlePtr& bundle, const std::string& name,
                                     PictureSize size) {
    // An empty name picks the sole picture; with several, it matches only an asset whose own name
    // is empty.
    const auto all = bundle->LoadAllAssets(typeid(Bytes));
    for (const auto* asset : all)
        if (asset->name == name || (name.empty() && all.size() == 1)) return Decode(decoder, bundle, *asset, size);
    return nullptr;
}

SpriteAtlasPtr LM_PictureAssets::Atlas(PictureDecoder& decoder, const AssetBundlePtr& bundle,
                                       const std::string& atlasName, PictureSize size) {
    const auto all = bundle->LoadAllAssets(typeid(Bytes));
    if (all.empty()) return nullptr;
    // Sized up front so that each thread writes its own slots without a lock.
    std::vector<TexturePtr> pictures(all.size());
    auto decode = [&](std::size_t i) { pictures[i] = Decode(decoder, bundle, *all[i], size); };
    // The count includes the calling thread, and hardware_concurrency may return 0, which the
    // clamp raises to 1.
    const std::size_t workers =
        WorkerJob<void>::ThreadsAvailable() ? std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4) : 1;
    std::vector<std::future<void>> jobs;
    for (std::size_t w = 1; w < workers; ++w)
        jobs.push_back(std::async(std::launch::async, [&decode, &all, w, workers] {
            // With 10 pictures and 4 workers, worker 1 takes 1, 5 and 9, while the caller takes 0,
            // 4 and 8.
            for (std::size_t i = w; i < all.size(); i += workers) decode(i);
        }));
    for (std::size_t i = 0; i < all.size(); i += workers) decode(i);
    // Waits for every job before the slots are read, and rethrows an exception from a worker.
    for (auto& job : jobs) job.get();
    auto atlas = std::make_shared<SpriteAtlas>(atlasName);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!pictures[i]) return nullptr;
        atlas->Add(Sprite::Whole(pictures[i], all[i]->name));
    }
    return atlas;
}
