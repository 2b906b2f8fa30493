/*
 * Runs the catalogue and theme loads as routines on the main thread, with the catalogue index read
 * on a worker. GetAsset sets the boot total and starts both catalogue routines, the second of
 * which waits for its turn. Theme loads go through LoadBgAsset and LoadCFAsset, which record the
 * latest choice and leave a running load to pick it up when it ends. Boot loads of both sorts meet
 * in updateCurrentProcess, which moves the bar and sets doneLoading. LateUpdate watches the screen
 * size and has outgrown pictures loaded again.
 */
#include "themes/LoadAssetBundles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/WorkerJob.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "lumoras/LM_AssetSource.h"
#include "lumoras/LM_PictureAssets.h"
#include "lumoras/Lumoras.h"
#include "model/CompactCatalogue.h"
#include "table/Card.h"
#include "table/GameManager.h"

namespace {
constexpr int BootLoads = 3;

std::string CataloguePath(int index) { return index == 0 ? "gamedata/draw1" : "gamedata/draw3"; }

struct IndexedCatalogue {
    CompactCatalogue catalogue;
    std::string error;
};

// Reads the catalogue's index from its bundle's file; it runs on a worker, so
// it holds the source itself.
std::function<IndexedCatalogue()> IndexOnWorker(std::string path, LM_AssetSourcePtr source) {
    // Both values are moved into the function, so the worker uses nothing of the loader or of the
    // routine that started it.
    return [path = std::move(path), source = std::move(source)] {
        IndexedCatalogue out;
        auto read = [source](std::size_t offset, std::size_t length, std::string& bytes) {
            return source->Read(offset, length, bytes);
        };
        CompactCatalogue::ReadSource(path, source->Size(), read, out.catalogue, &out.error);
        return out;
    };
}
}  // namespace

PictureSize LoadAssetBundles::CardFaceSize() const {
    // An empty size is also what keeps a later resize from decoding the faces again, as they then
    // have no known decoded size.
    if (!gameManager || gameManager->Views().cardsList.empty() || !gameManager->Views().cardsList[0]->CardImage) return {};
    const Transform& card = gameManager->Views().cardsList[0]->CardImage->GetTransform();
    const Vector2 half = card.Size() * 0.5f;
    // Measures the pixels between two opposite edge midpoints after all transforms and the camera;
    // the straight distance stays right for a turned card, and rounding up makes 90.2 pixels 91.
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

// An index other than 1 is taken as 0, so 1 - firstCatalogue is always the other valid index.
void LoadAssetBundles::GetAsset(int firstCatalogue) { StartRoutine(GetAssetRoutine(firstCatalogue == 1 ? 1 : 0)); }

Routine LoadAssetBundles::GetAssetRoutine(int firstCatalogue) {
    co_await NextFrame();
    // Set before the loads start, because updateCurrentProcess ignores calls while the total is
    // still 0.
    totalProcess = BootLoads;
    StartRoutine(DownloadGamedata(CataloguePath(firstCatalogue), firstCatalogue, true));
    StartRoutine(LoadOtherCatalogue(1 - firstCatalogue));
}

// Once the first deal plays, on the frame after: its deal animation has ended.
Routine LoadAssetBundles::LoadOtherCatalogue(int index) {
    // With firstDealPlays unset, just a request through CatalogueArriving ends this wait.
    auto due = [this] { return otherCatalogueWanted_ || (firstDealPlays && firstDealPlays()); };
    co_await Until(due);
    if (!otherCatalogueWanted_) co_await NextFrame();
    co_await DownloadGamedata(CataloguePath(index), index, false);
}

bool LoadAssetBundles::CatalogueArriving(int index) {
    if (index < 0 || index >= int(catalogues_.size())) return false;
    // Asking has an effect: it releases the waiting load. The answer is true while a catalogue is
    // waiting or loading and false once it has ended, whether it was read or failed, so false
    // alone does not mean that deals are available.
    if (catalogues_[size_t(index)] == CatalogueLoad::Waiting) otherCatalogueWanted_ = true;
    return catalogues_[size_t(index)] != CatalogueLoad::Ended;
}

int LoadAssetBundles::CatalogueLoadsInFlight() const {
    return int(std::count(catalogues_.begin(), catalogues_.end(), CatalogueLoad::Loading));
}

Routine LoadAssetBundles::DownloadGamedata(std::string path, int index, bool bootLoad) {
    // Set before the first wait, so from here on the catalogue counts as in flight even while its
    // bundle is not yet at hand.
    catalogues_[size_t(index)] = CatalogueLoad::Loading;
    if (bundleAtHand) {
        // The reference stays valid across the wait because path is a by-value parameter, kept in
        // the routine's own frame.
        auto atHand = [this, &path] { return bundleAtHand(path); };
        co_await Until(atHand);
    }
    // The catalogue stays in its bundle's file: only its index is kept, and
    // an entry is read from there when it is dealt.
    auto request = Lumoras::Load_AssetBundle<LM_AssetSourcePtr>(path);
    if (request) co_await request->Wait();
    // Without a catalogue no deal can be dealt: the failure is reported instead of waiting forever.
    std::string error = !gameManager ? "no table was wired to the loader"
                        : !request   ? "no asset library"
                        : request->isError() ? request->error
                                             : "";
    if (error.empty()) {
        // The job lives in this routine's frame until its result is taken, so the main thread
        // keeps running frames while the index is read.
        WorkerJob<IndexedCatalogue> job(IndexOnWorker(path, request->dataT));
        auto indexed = [&job] { return job.Done(); };
        co_await Until(indexed);
        IndexedCatalogue read = job.Take();
        error = read.error;
        // The table's catalogue is replaced here on the main thread, and just after a clean read;
        // a failed one leaves it untouched.
        if (error.empty()) gameManager->Catalogue(static_cast<size_t>(index)) = std::move(read.catalogue);
    }
    if (!error.empty()) CatalogueFailed(path, index, error);
    // Reached after a failure too, so neither a deal asking for this catalogue nor the boot count
    // waits on it any longer.
    catalogues_[size_t(index)] = CatalogueLoad::Ended;
    if (bootLoad) updateCurrentProcess();
}

void LoadAssetBundles::CatalogueFailed(const std::string& path, int index, const std::string& error) {
    Log::Error("The deal catalogue " + path + " cannot be read: " + error);
    // One short line, as the loading view or the announcement shows it.
    failure = failure.empty() ? std::string("The ") + (index == 0 ? "draw one" : "draw three") +
                                    " deals could not be loaded."
                              : "The deals could not be loaded.";
}

void LoadAssetBundles::updateCurrentProcess() {
    // Theme loads keep calling this after boot, so calls past the total are dropped and the bar
    // does not pass 1. During boot the bar goes 1/3, 2/3, 1.
    if (currentProcess >= totalProcess) return;
    currentProcess += 1;
    if (currentProcess == totalProcess) doneLoading.Set();
    if (updateSlider) updateSlider(float(currentProcess) / float(totalProcess));
}

int LoadAssetBundles::LoadsInFlight() const { return int(IsRunning(bgLoad_)) + int(IsRunning(cfLoad_)); }

void LoadAssetBundles::CountFailedBootLoad() {
    // A missing theme picture must not hold the boot forever; the game then
    // shows the plain table colours.
    if (!doneLoading) updateCurrentProcess();
}

void LoadAssetBundles::LoadBgAsset(int index) {
    lastIndexBg = index;
    // A running load is not interrupted: it compares its index with lastIndexBg when it ends. If 5
    // and then 7 are chosen while 2 loads, 2 is kept unshown, 5 is skipped and 7 loads next.
    if (!IsRunning(bgLoad_)) bgLoad_ = StartRoutine(LoadBg(index));
}

void LoadAssetBundles::LoadCFAsset(int index) {
    lastIndexCf = index;
    if (!IsRunning(cfLoad_)) cfLoad_ = StartRoutine(LoadCf(index));
}

Routine LoadAssetBundles::LoadBg(int index) {
    co_await NextFrame();
    auto found = backgrounds_.find(index);
    // A picture already kept is handed over without counting towards boot.
    if (found != backgrounds_.end()) {
        if (ChangeBG) ChangeBG(found->second, index);
    } else {
        std::string name = "bg/bg" + std::to_string(index);
        const PictureSize cover = ScreenCover();
        auto request = Lumoras::Load_AssetBundle<TexturePtr>(name);
        if (request) {
            request->Set_PictureSize(cover);
            co_await request->Wait();
        }
        SpritePtr sprite = request && !request->isError() ? Sprite::Whole(request->dataT, "bg" + std::to_string(index))
                                                          : nullptr;
        // A failed picture is not stored, so choosing the same index again makes a new attempt.
        if (!sprite) {
            Log::Error("LoadBgAssetIEnumerator error " + (request ? request->error : name));
            CountFailedBootLoad();
        } else {
            backgrounds_[index] = sprite;
            backgroundDecodedFor_ = cover;
            if (index == lastIndexBg && ChangeBG) ChangeBG(sprite, index);
            updateCurrentProcess();
        }
    }
    // The handle is cleared first: this routine is still running, and LoadBgAsset would otherwise
    // see a load in progress and not start the next one.
    bgLoad_ = {};
    if (lastIndexBg != index) LoadBgAsset(lastIndexBg);
}

Routine LoadAssetBundles::LoadCf(int index) {
    co_await NextFrame();
    auto found = cardFaceAtlas_.find(index);
    if (found != cardFaceAtlas_.end()) {
        if (ChangeCardFace) ChangeCardFace(*found->second, index);
    } else {
        std::string name = "cf/cardface" + std::to_string(index);
        const PictureSize size = CardFaceSize();
        auto request = Lumoras::Load_AssetBundle<SpriteAtlasPtr>(name);
        if (request) {
            request->Set_PictureSize(size);
            co_await request->Wait();
        }
        SpriteAtlasPtr atlas = request && !request->isError() ? request->dataT : nullptr;
        // A set with a missing or extra face is refused whole, so the faces shown so far stay in
        // use.
        if (!atlas || atlas->SpriteCount() != 52) {
            Log::Error("loadCFAssetIEnumerator error " +
                       (!request ? name : atlas ? name + " has " + std::to_string(atlas->SpriteCount()) + " of 52 cards"
                                                : request->error));
            CountFailedBootLoad();
        } else {
            cardFaceAtlas_[index] = atlas;
            facesDecodedAt_ = size;
            if (index == lastIndexCf && ChangeCardFace) ChangeCardFace(*atlas, index);
            updateCurrentProcess();
        }
    }
    // Cleared before the next load is asked for, for the same reason as in LoadBg.
    cfLoad_ = {};
    if (lastIndexCf != index) LoadCFAsset(lastIndexCf);
}

// The screen grew (a window resized, a phone turned): pictures drawn larger
// than they were decoded are decoded again a frame later, once laid out anew.
void LoadAssetBundles::LateUpdate() {
    const PictureSize screen = ScreenCover();
    if (screen.width == screenSeen_.width && screen.height == screenSeen_.height) return;
    // Remembered at once, so one change of size starts one routine instead of one in each frame.
    screenSeen_ = screen;
    StartRoutine(DecodeAgainWhenDrawnLarger());
}

Routine LoadAssetBundles::DecodeAgainWhenDrawnLarger() {
    co_await NextFrame();
    auto larger = [](PictureSize now, PictureSize decoded) {
        // One longer side is enough: a background decoded for 1080 by 1920 is outgrown at 1920 by
        // 1080. A decoded width of 0 means nothing has been loaded yet, and a smaller screen keeps
        // the pictures it has.
        return decoded.width > 0 && (now.width > decoded.width || now.height > decoded.height);
    };
    if (larger(CardFaceSize(), facesDecodedAt_) && !IsRunning(cfLoad_)) {
        // The whole store is emptied, since the other sets may have been decoded at the old size
        // and LoadCf would hand over the kept set instead of decoding it. Sets not shown now are
        // loaded again when next chosen.
        cardFaceAtlas_.clear();
        LoadCFAsset(lastIndexCf);
    }
    if (larger(ScreenCover(), backgroundDecodedFor_) && !IsRunning(bgLoad_)) {
        backgrounds_.clear();
        LoadBgAsset(lastIndexBg);
    }
}
