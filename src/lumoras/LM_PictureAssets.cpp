#include "lumoras/LM_PictureAssets.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/PictureDecoder.h"

namespace {
PictureDecoder* Decoder() {
    PictureDecoder* decoder = Engine::Current() ? Engine::Current()->Pictures() : nullptr;
    if (!decoder) Log::Warning("No picture decoder installed: bundle pictures cannot be decoded");
    return decoder;
}

TexturePtr Decode(PictureDecoder& decoder, const AssetBundle& bundle, const AssetBundle::Asset& asset,
                  PictureSize size) {
    LM_Object data = bundle.Data(asset);
    auto* bytes = std::any_cast<Bytes>(&data);
    if (!bytes) return nullptr;
    return decoder.FromBytes(std::make_shared<const Bytes>(std::move(*bytes)), bundle.name + "|" + asset.name, size);
}
}  // namespace

TexturePtr LM_PictureAssets::Picture(const AssetBundle& bundle, const std::string& name, PictureSize size) {
    PictureDecoder* decoder = Decoder();
    if (!decoder) return nullptr;
    const auto all = bundle.LoadAllAssets(typeid(Bytes));
    for (const auto* asset : all)
        if (asset->name == name || (name.empty() && all.size() == 1)) return Decode(*decoder, bundle, *asset, size);
    return nullptr;
}

std::optional<SpriteAtlasPtr> LM_PictureAssets::Atlas(const AssetBundle& bundle, const std::string& atlasName,
                                                      PictureSize size) {
    PictureDecoder* decoder = Decoder();
    if (!decoder) return std::nullopt;
    const auto all = bundle.LoadAllAssets(typeid(Bytes));
    std::vector<TexturePtr> pictures(all.size());
    auto decode = [&](std::size_t i) { pictures[i] = Decode(*decoder, bundle, *all[i], size); };
    if (all.empty()) return std::nullopt;
    decode(0);  // on this thread first, so the decoder's library starts up once
    // The web build has no threads (a worker would never run): one core decodes here.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    if (workers == 1) {
        for (std::size_t i = 1; i < all.size(); ++i) decode(i);
    } else {
        std::vector<std::future<void>> jobs;
        for (std::size_t w = 0; w < workers; ++w)
            jobs.push_back(std::async(std::launch::async, [&decode, &all, w, workers] {
                for (std::size_t i = 1 + w; i < all.size(); i += workers) decode(i);
            }));
        for (auto& job : jobs) job.get();
    }
    auto atlas = std::make_shared<SpriteAtlas>(atlasName);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!pictures[i]) return std::nullopt;
        atlas->Add(Sprite::Whole(pictures[i], all[i]->name));
    }
    return atlas;
}
