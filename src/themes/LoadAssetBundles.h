#pragma once
// Loads the large assets that are not built into the scene, through the asset
// library (Lumoras) as asset bundles, packaged with the game or downloaded:
// the two deal catalogues ("gamedata/draw1", "gamedata/draw3"), and on demand
// the background pictures ("bg/bg<N>", a texture) and card-face sets
// ("cf/cardface<N>", a sprite atlas of the 52 faces named by card ID).
//
// Boot counts three loads (the catalogue of the first deal's draw mode, the
// first background and the first card face) and then sets doneLoading; the
// other catalogue loads once the first deal plays (or at once when a deal
// asks for it first), its index read on a worker thread. A theme load that
// fails during boot still counts, so boot never waits forever, and a
// catalogue that fails is reported in `failure`. Loaded backgrounds and card faces are kept for the
// whole run; at most one load of each kind runs at a time and the latest
// choice wins (choices overtaken meanwhile load and are kept, never shown).
// Pictures are decoded at the size they are drawn on this screen: a
// background just covering it, card faces at a card view's size. When the
// screen grows past that, the shown ones are decoded again at the new size.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureSize.h"
#include "engine/render/SpriteAtlas.h"
#include "runtime/MonoSingleton.h"
#include "session/BootAssets.h"

class GameManager;

class LoadAssetBundles : public MonoSingleton<LoadAssetBundles>, public BootAssets {
public:
    // The loading view's bar (the app links it): the boot's progress, 0 to 1.
    std::function<void(float)> updateSlider;
    Latch doneLoading;
    int lastIndexBg = 0;
    int lastIndexCf = 0;
    int totalProcess = 0;
    int currentProcess = 0;
    // What the player is told of a boot load that failed for good (a catalogue
    // that cannot be read; the details are logged); boot shows it.
    std::string failure;

    GameManager* gameManager = nullptr;
    // Hand-over of a loaded background or card-face set to the theme manager.
    std::function<void(SpritePtr, int)> ChangeBG;
    std::function<void(const SpriteAtlas&, int)> ChangeCardFace;
    // Whether the first deal is on the table and takes input (the app links
    // it): the other catalogue waits for it, so it never slows the boot.
    std::function<bool()> firstDealPlays;
    // Whether a packaged bundle is at hand (the web page downloads a
    // catalogue's data package on the first ask); unset, every one is.
    std::function<bool(const std::string&)> bundleAtHand;

    // Boot: one frame later, starts the load of the first deal's catalogue.
    void GetAsset(int firstCatalogue) override;
    void LoadBgAsset(int index) override;
    void LoadCFAsset(int index) override;
    const Latch& DoneLoading() const override { return doneLoading; }
    const std::string& Failure() const override { return failure; }
    bool CatalogueArriving(int index) override;
    void updateCurrentProcess();

    // Theme loads in flight (0 to 2), for scripts and tests.
    int LoadsInFlight() const;
    // Catalogue loads started and not yet ended (0 to 2), for scripts and tests.
    int CatalogueLoadsInFlight() const;

    void LateUpdate() override;

private:
    enum class CatalogueLoad { Waiting, Loading, Ended };

    Routine GetAssetRoutine(int firstCatalogue);
    Routine LoadOtherCatalogue(int index);
    Routine DownloadGamedata(std::string path, int index, bool bootLoad);
    void CatalogueFailed(const std::string& path, int index, const std::string& error);
    Routine LoadBg(int index);
    Routine LoadCf(int index);
    void CountFailedBootLoad();
    // A card view's size on the screen now, in pixels (nothing before the table exists).
    PictureSize CardFaceSize() const;
    // The screen, which a background just covers.
    PictureSize ScreenCover() const;
    // A frame after the screen changed size (the table is laid out again by then).
    Routine DecodeAgainWhenDrawnLarger();

    std::array<CatalogueLoad, 2> catalogues_{CatalogueLoad::Waiting, CatalogueLoad::Waiting};
    bool otherCatalogueWanted_ = false;
    std::map<int, SpritePtr> backgrounds_;
    std::map<int, std::shared_ptr<SpriteAtlas>> cardFaceAtlas_;
    RoutineHandle bgLoad_;
    RoutineHandle cfLoad_;
    PictureSize facesDecodedAt_;
    PictureSize backgroundDecodedFor_;
    PictureSize screenSeen_;
};
