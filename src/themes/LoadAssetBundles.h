#pragma once
// Loads the large assets that are not built into the scene: the two deal
// catalogues at boot, and on demand background pictures and card-face sets.
//
// Until the asset library arrives they come from the packaged resources
// folder: "gamedata/draw1.catalogue" and "gamedata/draw3.catalogue",
// "bg/bg<N>.png" and "cf/cardface<N>/<ID>.png". Boot counts four loads (two
// catalogues, the first background and the first card face) and then sets
// doneLoading; a theme picture that fails during boot still counts, so boot
// never waits forever. Loaded backgrounds and card faces are kept for the whole run;
// at most one load of each kind runs at a time and the latest choice wins.
// Pictures are decoded at the size they are drawn on this screen: a
// background just covering it, card faces at a card view's size. When the
// screen grows past that, the shown ones are decoded again at the new size.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/PictureSize.h"
#include "engine/render/SpriteAtlas.h"
#include "runtime/MonoSingleton.h"

class GameManager;

class LoadAssetBundles : public MonoSingleton<LoadAssetBundles> {
public:
    bool doneLoading = false;
    int lastIndexBg = 0;
    int lastIndexCf = 0;
    int totalProcess = 0;
    int currentProcess = 0;
    // A boot load that failed for good (a catalogue that cannot be read); boot reports it.
    std::string failure;

    GameManager* gameManager = nullptr;
    // Reads a picture file at most at size (the app passes the engine's loader); null when it cannot.
    std::function<std::shared_ptr<Texture>(const std::string& path, PictureSize size)> loadTexture;
    // Hand-over of a loaded background or card-face set to the theme manager.
    std::function<void(SpritePtr, int)> ChangeBG;
    std::function<void(const SpriteAtlas&, int)> ChangeCardFace;

    // Boot: one frame later, starts the two catalogue loads.
    void GetAsset();
    void LoadBgAsset(int index);
    void LoadCFAsset(int index);
    void updateCurrentProcess();

    void LateUpdate() override;

private:
    Routine GetAssetRoutine();
    Routine DownloadGamedata(std::string path, int index);
    Routine LoadBg(int index);
    Routine LoadCf(int index);
    void CountFailedBootLoad();
    std::shared_ptr<Texture> Picture(const std::string& name, PictureSize size) const;
    // The 52 faces of a set, decoded on worker threads (null where a file is missing).
    std::vector<SpritePtr> DecodeCardFaces(const std::string& set, PictureSize size) const;
    // A card view's size on the screen now, in pixels (nothing before the table exists).
    PictureSize CardFaceSize() const;
    // The screen, which a background just covers.
    PictureSize ScreenCover() const;
    // A frame after the screen changed size (the table is laid out again by then).
    Routine DecodeAgainWhenDrawnLarger();

    std::map<int, SpritePtr> backgrounds_;
    std::map<int, std::shared_ptr<SpriteAtlas>> cardFaceAtlas_;
    RoutineHandle bgLoad_;
    RoutineHandle cfLoad_;
    PictureSize facesDecodedAt_;
    PictureSize backgroundDecodedFor_;
    PictureSize screenSeen_;
};
