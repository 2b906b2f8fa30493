/*
 * Runs the themes screen: it builds the buttons from the catalogues, applies saved and new choices
 * and handles unlocks. LoadThemes makes the buttons first, then replays the saved choices through
 * the same click methods that Choose calls for a press, with firstLoad true to leave out sound and
 * reports. Card backs and effects are applied within the click, while backgrounds and card faces
 * go to the loader and are stored by ChangeBG and ChangeCardFace. The settings behind playerStat
 * are the shared state, and links_ must be set before buttons are made or a sound or dialog is
 * asked for.
 */
#include "themes/ThemesManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Toggle.h"
#include "services/TrackingLog.h"
#include "session/PlayerStat.h"
#include "table/GameManager.h"
#include "table/TouchFxManager.h"
#include "themes/BgButton.h"
#include "themes/LoadAssetBundles.h"

namespace {
struct ChoiceEvent {
    const char* event;
    const char* parameter;
    const char* action;
};

// Effect leaves the switch and takes the final return, which also gives the function a result for
// a value outside the enum.
ChoiceEvent EventOf(ThemesBtType kind) {
    switch (kind) {
    case ThemesBtType::BG: return {"bg_choice", "bg_index", "scr_ap_themes_background_pick_"};
    case ThemesBtType::Cardback: return {"card_back_choice", "card_back_index", "scr_ap_themes_cardback_pick_"};
    case ThemesBtType::CardFace: return {"card_face_choice", "card_face_index", "scr_ap_themes_cardface_pick_"};
    case ThemesBtType::Effect: break;
    }
    return {"effect_choice", "effect_index", "scr_ap_themes_effect_pick_"};
}

// Indexed by page number, so the order must stay that of the pages and their tabs.
const char* const PageShown[] = {"scr_ap_themes_cardface_show", "scr_ap_themes_background_show",
                                 "scr_ap_themes_cardback_show", "scr_ap_themes_effect_show"};
}  // namespace

// --- 1. Boot ---------------------------------------------------------------------------------

void ThemesManager::Start() {
    if (links_) return;
    // Logged as well as asserted, because a build with NDEBUG drops the assert.
    Log::Error("ThemesManager: no links wired; the themes screen cannot work");
    assert(!"ThemesManager started without its links");
}

void ThemesManager::LoadThemes() { StartRoutine(LoadThemesRoutine()); }

Routine ThemesManager::LoadThemesRoutine() {
    co_await NextFrame();
    // The buttons must exist before the saved choices are applied, since MarkChosen can only mark
    // what is already in these lists.
    MakeButtons(ThemesBtType::BG, bgDatas, buttonTemplate, BgContent, BgButtons);
    MakeButtons(ThemesBtType::Cardback, CardBackDatas, buttonTemplate, CardBackContent, CardBackButtons);
    MakeButtons(ThemesBtType::CardFace, CardFaceDatas, cardFaceButtonTemplate, CardFaceContent, CardFaceButtons);
    MakeButtons(ThemesBtType::Effect, EffectDatas, buttonTemplate, EffectContent, EffectButtons);
    // Set before the player record is tested, so Loaded() turns true even when there are no saved
    // choices to apply.
    loaded_ = true;
    if (!playerStat) co_return;
    const Setting& saved = playerStat->setting;
    BgButtonClick(saved.BgThemesIndex, true);
    CardFaceClick(saved.CardFaceIndex, true);
    CardBackButtonClick(saved.CardBackIndex, true);
    EffectClick(saved.EffectIndex, true);
}

void ThemesManager::MakeButtons(ThemesBtType kind, const ThemesIconData& data, const Template& from,
                                SceneObject* content, std::vector<BgButton*>& buttons) {
    if (!content || !from) return;
    // Buttons are appended in the sequence of Order because MarkChosen pairs buttons[i] with
    // Order[i].
    for (std::int32_t id : data.Order) {
        SceneObject* object = Instantiate(from, content);
        object->GetTransform().SetLocalScale({1, 1, 1});
        auto* button = object->GetComponent<BgButton>();
        if (!button) continue;
        button->manager = this;
        button->themesBtType = kind;
        button->ID = id;
        // The closure holds its own copy of the catalogue, but the copy shares the Icon atlas
        // through its shared_ptr, so an icon decoded here is found by the other buttons and by the
        // manager too.
        button->SetIconSource([data, id](PictureSize pixels) { return data.IconOf(id, pixels); });
        button->TrophyRequire = data.Requirement(id);
        button->RefreshState();
        if (button->CheckMark) button->CheckMark->SetActive(false);
        buttons.push_back(button);
        links_->RegisterButton(button->ButtonName(), object);
    }
}

// --- 2. Choices --------------------------------------------------------------------------------

void ThemesManager::MarkChosen(std::vector<BgButton*>& buttons, const ThemesIconData& data, int id) {
    // Every mark is cleared first, so an id that Order does not list ends with no mark at all.
    for (BgButton* button : buttons)
        if (button->CheckMark) button->CheckMark->SetActive(false);
    // The last button of that item carries the mark (an item may be listed twice).
    for (size_t i = std::min(buttons.size(), data.Order.size()); i-- > 0;) {
        // The scan runs from the end. With Order 0, 1, 2, 3 and id 2 it passes index 3, marks
        // index 2 and stops.
        if (data.Order[i] != id) continue;
        if (buttons[i]->CheckMark) buttons[i]->CheckMark->SetActive(true);
        return;
    }
}

// Moves the mark and asks the loader for the picture. The setting is not touched here: it keeps
// the earlier index until ChangeBG is called with the new one.
void ThemesManager::BgButtonClick(int id, bool firstLoad) {
    if (!firstLoad) StartReport(ThemesBtType::BG, id);
    MarkChosen(BgButtons, bgDatas, id);
    if (loader) loader->LoadBgAsset(id);
}

void ThemesManager::ChangeBG(SpritePtr background, int id) {
    if (BgImage) {
        BgImage->SetColor(Color::White());
        BgImage->SetSprite(std::move(background));
    }
    if (playerStat) playerStat->setting.BgThemesIndex = id;
}

// Pressing the card back already in use does nothing, not even a report. At first load the id
// equals the stored one by design, so that test is skipped and the back still reaches the table.
void ThemesManager::CardBackButtonClick(int id, bool firstLoad) {
    const int current = playerStat ? playerStat->setting.CardBackIndex : 0;
    if (!firstLoad) {
        if (id == current) return;
        StartReport(ThemesBtType::Cardback, id);
    }
    MarkChosen(CardBackButtons, CardBackDatas, id);
    if (playerStat) playerStat->setting.CardBackIndex = id;
    ChangeCardBack(id);
}

void ThemesManager::ChangeCardBack(int id) {
    // The whole picture is preferred to the icon, which may have been decoded at button size. If
    // neither can be had, the table keeps the back it has.
    SpritePtr back = CardBackDatas.Picture(id);
    if (back && gameManager) gameManager->SetCardBack(std::move(back));
}

// Works like BgButtonClick: the index is stored only when ChangeCardFace receives the loaded
// atlas.
void ThemesManager::CardFaceClick(int id, bool firstLoad) {
    if (!firstLoad) StartReport(ThemesBtType::CardFace, id);
    MarkChosen(CardFaceButtons, CardFaceDatas, id);
    if (loader) loader->LoadCFAsset(id);
}

void ThemesManager::ChangeCardFace(const SpriteAtlas& atlas, int id) {
    if (gameManager) {
        std::vector<SpritePtr> faces;
        // Position in faces is the card number, and the atlas names its sprites by that same
        // number in decimal.
        for (int card = 0; card < GameManager::CardCount; ++card) faces.push_back(atlas.GetSprite(std::to_string(card)));
        gameManager->SetCardFaces(faces);
    }
    if (playerStat) playerStat->setting.CardFaceIndex = id;
}

// A repeated press still moves the mark and is reported, unlike a repeated card back, but the
// effect is set again only when it differs or at first load. The current index is read before it
// is overwritten, or the comparison would always find them equal.
void ThemesManager::EffectClick(int id, bool firstLoad) {
    const int current = playerStat ? playerStat->setting.EffectIndex : 0;
    MarkChosen(EffectButtons, EffectDatas, id);
    if (id != current || firstLoad) {
        if (playerStat) playerStat->setting.EffectIndex = id;
        if (touchFxManager) touchFxManager->SetFx(id);
    }
    if (!firstLoad) StartReport(ThemesBtType::Effect, id);
}

// Passing false for firstLoad is what makes these choices sound and be reported.
void ThemesManager::Choose(ThemesBtType kind, int id) {
    switch (kind) {
    case ThemesBtType::Cardback: CardBackButtonClick(id, false); break;
    case ThemesBtType::CardFace: CardFaceClick(id, false); break;
    case ThemesBtType::BG: BgButtonClick(id, false); break;
    case ThemesBtType::Effect: EffectClick(id, false); break;
    }
}

void ThemesManager::StartReport(ThemesBtType kind, int id) { StartRoutine(ChoiceReport(kind, id)); }

// Takes its arguments by value because it resumes a frame later, after the click that started it
// has returned. Background 2 sends bg_choice with bg_index "2", then the screen flow
// scr_ap_themes_background_pick_2.
Routine ThemesManager::ChoiceReport(ThemesBtType kind, int id) {
    co_await NextFrame();
    PlaySound("Toggle");
    const ChoiceEvent report = EventOf(kind);
    const std::string number = std::to_string(id);
    TrackingLog::Instance().SendEvent(report.event, {report.parameter, number});
    TrackingLog::Instance().SendScreenFlow(report.action + number);
}

void ThemesManager::PlaySound(const std::string& name) {
    links_->PlaySound(name);
}

// --- 3. Unlocks ----------------------------------------------------------------------------------

void ThemesManager::UnlockRatingBgReward(bool apply) {
    // Finds the rating item by its requirement instead of a fixed number; for the list 0, 3, -2,
    // RateToUnlock the reward is 3. Were several items marked so, the last would win.
    const auto& required = bgDatas.TrophyRequired;
    int reward = -1;
    for (size_t i = 0; i < required.size(); ++i)
        if (required[i] == ThemesIconData::RateToUnlock) reward = static_cast<int>(i);
    if (reward < 0 || !playerStat) return;
    auto& unlocked = playerStat->AnimatedBgUnlock;
    // The search keeps a second call from recording the same background twice.
    if (std::find(unlocked.begin(), unlocked.end(), reward) == unlocked.end()) unlocked.push_back(reward);
    for (BgButton* button : BgButtons)
        if (button->ID == reward) button->ShowUnlocked();
    if (!apply) return;
    const std::string number = std::to_string(reward);
    TrackingLog::Instance().SendEvent("bg_choice", {"bg_index", number});
    TrackingLog::Instance().SendScreenFlow("scr_ap_themes_background_pick_" + number);
    // The choice was reported just above, so firstLoad is true here; false would send both events
    // again and play the toggle sound.
    BgButtonClick(reward, true);
}

void ThemesManager::ShowAlert(const std::string& text) {
    links_->ShowAlert(text, "Alert", "Ok");
}

void ThemesManager::AskRating(BgButton& button) {
    PlaySound("Button");
    TrackingLog::Instance().SendEvent("show_rating", {"condition_type", "bg_" + std::to_string(button.ID) + "click"});
    // The player may accept after the button is gone, so the callback keeps a Handle and tests it
    // before use. It writes nothing to AnimatedBgUnlock; UnlockRatingBgReward does that.
    Handle<BgButton> target(&button);
    const bool shown = links_->ShowRatePopup([target] {
        if (target) target->ShowUnlocked();
    });
    if (!shown) links_->ShowAlert(AdFailedText, "Notification", "CONFIRM");
}

void ThemesManager::AskAdvert(BgButton& button, int count) {
    PlaySound("Button");
    // The number is copied out so that the reward can still be recorded and applied if the button
    // no longer exists when the video ends.
    const int id = button.ID;
    Handle<BgButton> target(&button);
    auto reward = [this, id, target] {
        if (!playerStat) return;
        auto& unlocked = playerStat->AnimatedBgUnlock;
        if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) unlocked.push_back(id);
        if (target) target->ShowUnlocked();
        // Chosen as if pressed, so the new background is marked, loaded and reported.
        BgButtonClick(id, false);
    };
    auto confirm = [this, reward] {
        // The dialog goes before the video is asked for: a failure may be answered at once, and
        // hiding afterwards would close the alert that AdvertFailed has just opened.
        links_->HideDialog();
        links_->ShowRewardedVideo(reward, [this] { AdvertFailed(); }, [] {});
    };
    links_->ShowConfirm("Do you want to watch " + std::to_string(count) + " Ads and unlock this background? ",
                        "Notification", "CONFIRM", "CANCEL", confirm);
}

void ThemesManager::AdvertFailed() {
    PlaySound("Button");
    links_->ShowAlert(AdFailedText, "Notification", "CONFIRM");
}

// --- 4. Pages ----------------------------------------------------------------------------------

void ThemesManager::ThemesChange(int index) {
    // Guards the PageShown lookup; toggles has its own test below because its length is set
    // separately.
    if (index < 0 || index >= static_cast<int>(std::size(PageShown))) return;
    TrackingLog::Instance().SendScreenFlow(PageShown[index]);
    if (static_cast<size_t>(index) < toggles.size() && toggles[static_cast<size_t>(index)])
        toggles[static_cast<size_t>(index)]->SetIsOnWithoutNotify(true);
}

// The view does not notify its own moves, only swipes: the tabs report the page here.
void ThemesManager::GotoPage(int index) {
    if (!horizontalScrollSnap) return;
    // The page is read back after the move, so only a real change is reported. Asking for page 1
    // while it is shown sends nothing.
    const int before = horizontalScrollSnap->CurrentPage();
    horizontalScrollSnap->GoToPage(index);
    if (horizontalScrollSnap->CurrentPage() != before) ThemesChange(horizontalScrollSnap->CurrentPage());
}
