#pragma once
// The themes screen's controller: one button per catalogue item on four pages
// (0 card face, 1 background, 2 card back, 3 effect), the saved choices applied
// at boot, a new choice applied when pressed, and the unlock rules (trophies,
// rewarded advertisements, rating the app; see BgButton).
//
// The choices live in the settings record: CardBackIndex and EffectIndex are
// stored at once, BgThemesIndex and CardFaceIndex when the theme loader hands
// the loaded picture over (ChangeBG, ChangeCardFace). Backgrounds unlocked one
// by one are added to the player's AnimatedBgUnlock, which only grows.
//
// Sections (ThemesManager.cpp): 1. boot  2. choices  3. unlocks  4. pages

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/render/SpriteAtlas.h"
#include "runtime/MonoSingleton.h"
#include "themes/ThemesBtType.h"
#include "themes/ThemesIconData.h"
#include "themes/ThemesLinks.h"

class BgButton;
class GameManager;
class Image;
class LoadAssetBundles;
class PagedScrollView;
class SceneObject;
class Toggle;
class TouchFxManager;
struct PlayerStat;

class ThemesManager : public MonoSingleton<ThemesManager> {
public:
    static constexpr const char* AdFailedText = "The action could not be performed at the moment, please try again!";

    std::vector<Toggle*> toggles;                    // page tabs
    PagedScrollView* horizontalScrollSnap = nullptr; // the pages
    Image* BgImage = nullptr;                        // the picture behind the table
    ThemesIconData bgDatas;
    std::vector<BgButton*> BgButtons;
    Template buttonTemplate;  // backgrounds, card backs and effects
    SceneObject* BgContent = nullptr;
    ThemesIconData CardBackDatas;
    std::vector<BgButton*> CardBackButtons;
    SceneObject* CardBackContent = nullptr;
    ThemesIconData EffectDatas;
    std::vector<BgButton*> EffectButtons;
    SceneObject* EffectContent = nullptr;
    TouchFxManager* touchFxManager = nullptr;
    Template cardFaceButtonTemplate;
    ThemesIconData CardFaceDatas;
    std::vector<BgButton*> CardFaceButtons;
    SceneObject* CardFaceContent = nullptr;

    PlayerStat* playerStat = nullptr;
    GameManager* gameManager = nullptr;
    LoadAssetBundles* loader = nullptr;
    // Given by the app before the first frame, and kept by it while the manager lives.
    void SetLinks(ThemesLinks& links) { links_ = &links; }

    // --- Boot
    // One frame later: the buttons of every catalogue, then the saved choices
    // applied without sound or reports.
    void LoadThemes();
    bool Loaded() const { return loaded_; }

    // --- Choices
    void BgButtonClick(int id, bool firstLoad);
    void ChangeBG(SpritePtr background, int id);
    void CardBackButtonClick(int id, bool firstLoad);
    void ChangeCardBack(int id);
    void CardFaceClick(int id, bool firstLoad);
    void ChangeCardFace(const SpriteAtlas& atlas, int id);
    void EffectClick(int id, bool firstLoad);
    // The choice of a usable item, by kind (not first load).
    void Choose(ThemesBtType kind, int id);

    // --- Unlocks
    void UnlockRatingBgReward(bool apply);
    void ShowAlert(const std::string& text);
    void AskRating(BgButton& button);
    void AskAdvert(BgButton& button, int count);

    // --- Pages
    void ThemesChange(int index);
    void GotoPage(int index);

    void Start() override;

private:
    Routine LoadThemesRoutine();
    void MakeButtons(ThemesBtType kind, const ThemesIconData& data, const Template& from, SceneObject* content,
                     std::vector<BgButton*>& buttons);
    void MarkChosen(std::vector<BgButton*>& buttons, const ThemesIconData& data, int id);
    Routine ChoiceReport(ThemesBtType kind, int id);
    void StartReport(ThemesBtType kind, int id);
    void PlaySound(const std::string& name);
    void AdvertFailed();

    ThemesLinks* links_ = nullptr;
    bool loaded_ = false;
};
