#include "app/GameDump.h"

#include <algorithm>
#include <cmath>

#include "base/JsonRecord.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "engine/core/SettingsStore.h"
#include "lumoras/LM_AssetBundleManifest.h"
#include "lumoras/LM_BundleMode.h"
#include "engine/ui/TextInput.h"
#include "screens/LeaderBoardUI.h"
#include "screens/PlayerNameUI.h"
#include "screens/LoadingGameView.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "services/DateTimeText.h"
#include "services/LocalNotification.h"
#include "services/RemoteConfig.h"
#include "services/TrackingHelper.h"
#include "services/TrackingLog.h"
#include "services/RatingManager.h"
#include "services/ReviewGame.h"
#include "session/ExactAdvisor.h"
#include "session/GameStates.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "themes/LoadAssetBundles.h"

namespace {
std::string TextOf(const Text* text) { return text ? text->GetText() : ""; }

// [x, y, w, h] of the box around an object's rectangle on the screen (origin
// top-left), divided by pixelScale and rounded to hundredths.
Json ScreenRect(const SceneObject& object, float pixelScale) {
    const Camera::ScreenBox box = Camera::ScreenBoxOf(object.GetTransform());
    auto round = [pixelScale](float v) { return std::round(v / pixelScale * 100) / 100; };
    return Json::array({round(box.topLeft.x), round(box.topLeft.y), round(box.size.x), round(box.size.y)});
}

// Every card view's rectangle by card ID, and the stock button's as "stock".
Json Rects(const GameManager& table, float pixelScale) {
    Json rects = Json::object();
    for (size_t id = 0; id < table.Views().cardsList.size(); ++id)
        rects[std::to_string(id)] = ScreenRect(table.Views().cardsList[id]->Object(), pixelScale);
    if (table.Parts().StockButton) rects["stock"] = ScreenRect(table.Parts().StockButton->Object(), pixelScale);
    return rects;
}

// The adverts: which one is open, the banner, the cool-down and the game counter.
void AddAds(Json& dump) {
    const AdsManager* ads = FindObjectOfType<AdsManager>();
    if (!ads) return;
    dump["adShowing"] = ads->AdShowing();
    Json banner = Json::object();
    banner["size"] = ads->BannerKind() == BannerSize::Adaptive ? "adaptive" : "standard";
    banner["loaded"] = ads->BannerLoaded();
    banner["lift"] = std::round(ads->adsize * 100) / 100;
    dump["banner"] = banner;
    dump["interCountDown"] = std::round(ads->interCountDown * 100) / 100;
    dump["adGamePlayed"] = SettingsStore::Shared().GetInt(AdsManager::GamePlayedKey, -1);
}

// The rating record and whether a store review flow runs.
void AddRating(Json& dump) {
    if (const RatingManager* rating = FindObjectOfType<RatingManager>()) {
        dump["isRated"] = rating->ratingStat.isRated;
        dump["ratingGamePlayed"] = rating->ratingStat.GamePlayed;
    }
    if (const ReviewGame* review = FindObjectOfType<ReviewGame>()) dump["isReview"] = review->isReview;
}
// The services: reminders scheduled, events waiting, the session and the remote cool-down.
void AddServices(Json& dump) {
    Json reminders = Json::array();
    for (const ScheduledNotification& reminder : LocalNotification::Scheduled())
        reminders.push_back(
            {{"id", reminder.id}, {"time", DateTimeText::Format(reminder.pushTime)}, {"text", reminder.text}});
    dump["scheduledNotifications"] = reminders;
    dump["notificationsGranted"] = LocalNotification::GrantedPermission();
    if (const TrackingLog* tracking = FindObjectOfType<TrackingLog>())
        dump["eventsWaiting"] = static_cast<std::int64_t>(tracking->WaitingEvents());
    if (const TrackingHelper* helper = FindObjectOfType<TrackingHelper>()) {
        dump["sessionCount"] = helper->sessionCount;
        dump["journeySessions"] = helper->userJourneySum.session;
    }
    if (RemoteConfig* config = FindObjectOfType<RemoteConfig>())
        dump["interstitialInterval"] = config->GetLong(RemoteConfig::InterstitialInterval);
}

// The leaderboard's button and, while its screen is open, the deal label,
// both lists and the player's name; while the name screen is open, its field
// and hint.
void AddLeaderboard(Json& dump, const UIManager& ui) {
    const ScreenParts& parts = ui.Parts();
    dump["leaderboardButton"] = parts.leaderboardButton && parts.leaderboardButton->ActiveInHierarchy();
    const LeaderBoardUI* board = parts.leaderboard;
    if (!board || !board->Object().ActiveInHierarchy()) return;
    Json lists = Json::object();
    lists["gameId"] = TextOf(board->GameID);
    lists["score"] = board->RowTexts(LeaderBoardUI::BestScorePage);
    lists["moves"] = board->RowTexts(LeaderBoardUI::FewestMovesPage);
    lists["name"] = TextOf(board->nameText);
    dump["leaderboard"] = lists;
    const PlayerNameUI* names = board->nameScreen;
    if (!names || !names->Object().ActiveInHierarchy()) return;
    dump["playerName"] = {{"field", names->field ? names->field->GetText() : ""}, {"hint", TextOf(names->hint)}};
}

// The loading view's bar while it shows, else null.
void AddLoading(Json& dump) {
    const std::optional<float> bar = LoadingBar();
    dump["loading"] = bar ? Json(std::round(*bar * 100) / 100) : Json();
}

// The loading bar, the theme loads in flight, the bundles the download cache
// holds (downloaded now or in an earlier run) and why boot could not load a
// catalogue.
void AddLoads(Json& dump) {
    AddLoading(dump);
    const LoadAssetBundles* loader = FindObjectOfType<LoadAssetBundles>();
    dump["themeLoads"] = loader ? loader->LoadsInFlight() : 0;
    dump["bootFailure"] = loader ? loader->failure : "";
    Json downloaded = Json::array();
    for (const auto& [group, manifest] : LM_AssetBundleManifest::manifestDict) {
        if (!manifest->dataT) continue;
        for (const std::string& name : manifest->dataT->GetAllAssetBundles())
            if (LM_BundleMode::HasCache(manifest->dataT->GetAssetBundleHash(name))) downloaded.push_back(name);
    }
    dump["downloaded"] = downloaded;
}
}  // namespace

std::optional<float> LoadingBar() {
    const LoadingGameView* view = FindObjectOfType<LoadingGameView>();
    if (!view || !view->sliderLoading) return std::nullopt;
    return view->sliderLoading->Value();
}

std::string GameDump(Engine& /*engine*/, float pixelScale) {
    // Found, never made: a page may ask before the table's scene has loaded,
    // and Instance() would then create stray managers that win over the
    // scene's own, leaving the game on its loading view.
    GameStates* states = FindObjectOfType<GameStates>();
    UIManager* uiFound = FindObjectOfType<UIManager>();
    GameManager* tableFound = FindObjectOfType<GameManager>();
    if (!uiFound || !tableFound) {
        Json booting = Json::object();
        AddLoading(booting);
        return booting.dump();
    }
    UIManager& ui = *uiFound;
    GameManager& table = *tableFound;
    Json dump = Json::object();
    if (states) {
        const CurrentGameState& game = states->currentGameState;
        dump["desk"] = ToJson(table.CurrentDesk());
        dump["score"] = game.Score;
        dump["step"] = game.Step;
        dump["playTime"] = game.PlayTime;
        dump["mode"] = static_cast<int>(game.ModeStates);
        dump["currentDesk"] = game.currentDesk;
        dump["currentDeskIndex"] = game.currentDeskIndex;
        dump["isPlaying"] = game.isPlaying;
        dump["isWin"] = game.isWin;
        dump["isDone"] = game.isDone;
        dump["doneInit"] = states->DoneInit.IsSet();
        dump["difficulty"] = states->CurrentDifficulty();
        // Set when the theme loader hands a loaded set over: what the table shows.
        const Setting& setting = states->playerStat.setting;
        dump["themes"] = {{"background", setting.BgThemesIndex}, {"cardFace", setting.CardFaceIndex}};
        if (ExactAdvisor* advisor = FindObjectOfType<ExactAdvisor>()) {
            dump["winnable"] = advisor->Winnable();
            const std::optional<int> step = advisor->NoReturnStep();
            dump["noReturnStep"] = step ? Json(*step) : Json(nullptr);
            dump["demoSource"] = advisor->DemoSource();
        }
    }
    const ScreenParts& hud = ui.Parts();
    dump["timeText"] = TextOf(hud.time);
    dump["stepText"] = TextOf(hud.moves);
    dump["scoreText"] = TextOf(hud.score);
    dump["modeText"] = TextOf(hud.mode);
    bool announced = hud.announcement && hud.announcement->Object().ActiveInHierarchy();
    dump["announcement"] = announced ? TextOf(hud.announcementText) : "";
    dump["inputBlocked"] = ui.InputBlocked();
    dump["stockImage"] = table.StockImageName();
    dump["autoComplete"] = hud.autoComplete && hud.autoComplete->ActiveInHierarchy();
    dump["screens"] = ui.OpenScreens();
    dump["popupTitle"] = ui.PopUpTitleText();
    dump["popupText"] = ui.PopUpMessage();
    dump["autoPlay"] = states && states->currentGameState.isAutoPlay;
    AddAds(dump);
    AddRating(dump);
    AddServices(dump);
    AddLeaderboard(dump, ui);
    AddLoads(dump);
    dump["rects"] = Rects(table, pixelScale);
    return dump.dump();
}
