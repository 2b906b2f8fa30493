#include "themes/LoadAssetBundles.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "table/Card.h"
#include "model/CompactCatalogue.h"
#include "table/GameManager.h"

namespace {
constexpr int BootLoads = 4;

std::string Resource(const std::string& name) { return Paths::ResourcesFolder() + "/" + name; }
}  // namespace

std::shared_ptr<Texture> LoadAssetBundles::Picture(const std::string& name, PictureSize size) const {
    return loadTexture ? loadTexture(Resource(name), size) : nullptr;
}

PictureSize LoadAssetBundles::CardFaceSize() const {
    if (!gameManager || gameManager->cardsList.empty() || !gameManager->cardsList[0]->CardImage) return {};
    const Transform& card = gameManager->cardsList[0]->CardImage->GetTransform();
    const Vector2 half = card.Size() * 0.5f;
    auto across = [&card](Vector3 from, Vector3 to) {
        const Vector2 a = Camera::WorldToScreenPoint(card.TransformPoint(from));
        const Vector2 b = Camera::WorldToScreenPoint(card.TransformPoint(to));
        return static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y)));
    };
    return {across({-half.x, 0, 0}, {half.x, 0, 0}), across({0, -half.y, 0}, {0, half.y, 0})};
}

PictureSize LoadAssetBundles::ScreenCover() const {
    const Vector2 screen = Engine::Current() ? Engine::Current()->GetPlatform().ScreenSize() : Vector2{};
    return {static_cast<int>(screen.x), static_cast<int>(screen.y), true};
}

std::vector<SpritePtr> LoadAssetBundles::DecodeCardFaces(const std::string& set, PictureSize size) const {
    // 52 pictures decode in a fraction of the time on several cores; boot waits for them.
    constexpr int cards = 52;
    std::vector<SpritePtr> faces(cards);
    auto decode = [this, &faces, &set, size](int id) {
        std::string card = std::to_string(id);
        faces[static_cast<size_t>(id)] = Sprite::Whole(Picture("cf/" + set + "/" + card + ".png", size), card);
    };
    decode(0);  // on this thread first, so the picture decoder starts up once
    // One core (the web build has no threads at all: a worker would never run) decodes here.
    int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    if (workers == 1) {
        for (int id = 1; id < cards; ++id) decode(id);
        return faces;
    }
    std::vector<std::future<void>> jobs;
    for (int w = 0; w < workers; ++w) {
        jobs.push_back(std::async(std::launch::async, [&decode, w, workers] {
            for (int id = 1 + w; id < cards; id += workers) decode(id);
        }));
    }
    for (auto& job : jobs) job.get();
    return faces;
}

void LoadAssetBundles::GetAsset() { StartRoutine(GetAssetRoutine()); }

Routine LoadAssetBundles::GetAssetRoutine() {
    co_await NextFrame();
    totalProcess = BootLoads;
    StartRoutine(DownloadGamedata("gamedata/draw1", 0));
    StartRoutine(DownloadGamedata("gamedata/draw3", 1));
}

Routine LoadAssetBundles::DownloadGamedata(std::string path, int index) {
    co_await NextFrame();
    GameManager& table = gameManager ? *gameManager : GameManager::Instance();
    auto& catalogues = table._gamePlayLvDatas;
    if (catalogues.size() <= static_cast<size_t>(index)) catalogues.resize(static_cast<size_t>(index) + 1);
    std::string error;
    if (!CompactCatalogue::ReadFile(Resource(path + ".catalogue"), catalogues[static_cast<size_t>(index)], &error)) {
        // Without a catalogue no deal can be dealt: report it instead of waiting forever.
        failure = "The deal catalogue " + path + " cannot be read: " + error;
        Log::Error(failure);
    }
    updateCurrentProcess();
}

void LoadAssetBundles::updateCurrentProcess() {
    if (currentProcess >= totalProcess) return;
    currentProcess += 1;
    if (currentProcess == totalProcess) doneLoading = true;
}

void LoadAssetBundles::CountFailedBootLoad() {
    // A missing theme picture must not hold the boot forever; the game then
    // shows the plain table colours.
    if (!doneLoading) updateCurrentProcess();
}

void LoadAssetBundles::LoadBgAsset(int index) {
    lastIndexBg = index;
    if (!IsRunning(bgLoad_)) bgLoad_ = StartRoutine(LoadBg(index));
}

void LoadAssetBundles::LoadCFAsset(int index) {
    lastIndexCf = index;
    if (!IsRunning(cfLoad_)) cfLoad_ = StartRoutine(LoadCf(index));
}

Routine LoadAssetBundles::LoadBg(int index) {
    co_await NextFrame();
    auto found = backgrounds_.find(index);
    if (found != backgrounds_.end()) {
        if (ChangeBG) ChangeBG(found->second, index);
    } else {
        std::string name = "bg/bg" + std::to_string(index);
        const PictureSize cover = ScreenCover();
        SpritePtr sprite = Sprite::Whole(Picture(name + ".png", cover), name);
        if (!sprite) {
            Log::Error("LoadBgAssetIEnumerator error " + name + " not found");
            CountFailedBootLoad();
        } else {
            backgrounds_[index] = sprite;
            backgroundDecodedFor_ = cover;
            if (index == lastIndexBg && ChangeBG) ChangeBG(sprite, index);
            updateCurrentProcess();
        }
    }
    bgLoad_ = {};
    if (lastIndexBg != index) LoadBgAsset(lastIndexBg);
}

Routine LoadAssetBundles::LoadCf(int index) {
    co_await NextFrame();
    auto found = cardFaceAtlas_.find(index);
    if (found != cardFaceAtlas_.end()) {
        if (ChangeCardFace) ChangeCardFace(*found->second, index);
    } else {
        std::string name = "cardface" + std::to_string(index);
        auto atlas = std::make_shared<SpriteAtlas>(name);
        const PictureSize size = CardFaceSize();
        for (auto& sprite : DecodeCardFaces(name, size))
            if (sprite) atlas->Add(sprite);
        if (atlas->SpriteCount() != 52) {
            Log::Error("loadCFAssetIEnumerator error cf/" + name + " has " + std::to_string(atlas->SpriteCount()) +
                       " of 52 cards");
            CountFailedBootLoad();
        } else {
            cardFaceAtlas_[index] = atlas;
            facesDecodedAt_ = size;
            if (index == lastIndexCf && ChangeCardFace) ChangeCardFace(*atlas, index);
            updateCurrentProcess();
        }
    }
    cfLoad_ = {};
    if (lastIndexCf != index) LoadCFAsset(lastIndexCf);
}

// The screen grew (a window resized, a phone turned): pictures drawn larger
// than they were decoded are decoded again a frame later, once laid out anew.
void LoadAssetBundles::LateUpdate() {
    const PictureSize screen = ScreenCover();
    if (screen.width == screenSeen_.width && screen.height == screenSeen_.height) return;
    screenSeen_ = screen;
    StartRoutine(DecodeAgainWhenDrawnLarger());
}

Routine LoadAssetBundles::DecodeAgainWhenDrawnLarger() {
    co_await NextFrame();
    auto larger = [](PictureSize now, PictureSize decoded) {
        return decoded.width > 0 && (now.width > decoded.width || now.height > decoded.height);
    };
    if (larger(CardFaceSize(), facesDecodedAt_) && !IsRunning(cfLoad_)) {
        cardFaceAtlas_.clear();
        LoadCFAsset(lastIndexCf);
    }
    if (larger(ScreenCover(), backgroundDecodedFor_) && !IsRunning(bgLoad_)) {
        backgrounds_.clear();
        LoadBgAsset(lastIndexBg);
    }
}
