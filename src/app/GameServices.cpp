/*
 * Puts analytics, remote configuration and reminders on one scene object that is kept across scene
 * loads, then connects them to the main scene. Build must run before Link, because Link fetches
 * through Instance() the managers that Build adds. The callbacks Link installs can outlast the
 * session and the themes screen, so they hold handles and test them on every call.
 */
#include "app/GameServices.h"

#include "engine/core/Handle.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SettingsStore.h"
#include "services/EventUploadQueue.h"
#include "services/HttpRemoteConfig.h"
#include "services/ListedNotifications.h"
#include "services/LocalEventLog.h"
#include "services/LocalNotification.h"
#include "services/LocalPushManager.h"
#include "services/LogAnalytics.h"
#include "services/LogAttribution.h"
#include "services/RemoteConfig.h"
#include "services/TrackingHelper.h"
#include "services/TrackingLog.h"
#include "session/GameStates.h"
#include "themes/ThemesManager.h"

namespace {
// Items of a catalogue whose trophy requirement r is met: 0 <= r <= trophies.
int Owned(const ThemesIconData& data, int trophies) {
    // A negative requirement is skipped, so such an item is not counted however many trophies
    // there are. Requirements 0, 50, -1 and 200 with 60 trophies give 2.
    int count = 0;
    for (std::int32_t required : data.TrophyRequired)
        if (required >= 0 && required <= trophies) ++count;
    return count;
}

void BuildAnalytics(SceneObject* holder, const std::string& server) {
    auto* tracking = holder->AddComponent<TrackingLog>();
    holder->AddComponent<TrackingHelper>();
    const std::string folder = Paths::DataFolder();
    auto log = std::make_shared<LocalEventLog>(folder + "/" + LocalEventLog::FileName);
    tracking->SetServices(std::make_unique<LogAnalytics>(log), std::make_unique<LogAttribution>(log));
    if (server.empty()) return;
    auto* upload = holder->AddComponent<EventUploadQueue>();
    upload->Configure({log->Path(), folder, server + "/events"});
    // The log is shared with the two backends, so an append may come when the queue component is
    // gone. The handle is tested for that on each append, where a plain pointer would dangle.
    Handle<EventUploadQueue> queue(upload);
    log->OnAppended = [queue] {
        if (EventUploadQueue* target = queue.Get()) target->Appended();
    };
}
}  // namespace

std::string GameServices::ServerAddress(const GameOptions& options) {
    // A non-empty option wins over the stored setting. The slashes are stripped because callers
    // append paths such as "/events"; a value made only of slashes ends up empty and so counts as
    // no server.
    std::string server = options.server.empty() ? SettingsStore::Shared().GetString(ServerUrlKey) : options.server;
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server;
}

void GameServices::Build(const GameOptions& options, std::shared_ptr<LocalNotificationApi> notifications) {
    const std::string server = ServerAddress(options);
    SceneObject* holder = SceneObject::Create("Services");
    DontDestroyOnLoad(holder);
    BuildAnalytics(holder, server);
    auto* config = holder->AddComponent<RemoteConfig>();
    const std::string cache = Paths::DataFolder() + "/" + HttpRemoteConfig::CacheFileName;
    // With no server the address stays empty instead of becoming a bare "/config".
    config->SetService(std::make_unique<HttpRemoteConfig>(server.empty() ? "" : server + "/config", cache));
    LocalNotification::Reset();
    LocalNotification::Install(notifications ? std::move(notifications) : std::make_shared<ListedNotifications>());
    holder->AddComponent<LocalPushManager>();
}

void GameServices::Link(GameStates* states, ThemesManager* themes) {
    TrackingHelper& helper = TrackingHelper::Instance();
    Handle<GameStates> session(states);
    // Both flags must be set, and a session that is gone answers false. Analytics and reminders
    // share this one test.
    auto booted = [session] { return session && session->DoneBooting && session->DoneInit; };
    helper.BootDone = booted;
    LocalPushManager& reminders = LocalPushManager::Instance();
    reminders.BootDone = booted;
    reminders.NotificationsOn = [session] { return session && session->playerStat.setting.Noticification; };
    Handle<ThemesManager> screen(themes);
    helper.Owned = [session, screen] {
        OwnedThemes owned;
        if (!session || !screen) return owned;
        const PlayerStat& player = session->playerStat;
        owned.trophy = player.Trophy;
        owned.cardface = Owned(screen->CardFaceDatas, player.Trophy);
        owned.cardback = Owned(screen->CardBackDatas, player.Trophy);
        // Unlocked animated backgrounds are added to those earned by trophies: 3 earned and 2
        // unlocked give 5.
        owned.background = Owned(screen->bgDatas, player.Trophy) + static_cast<int>(player.AnimatedBgUnlock.size());
        owned.effect = Owned(screen->EffectDatas, player.Trophy);
        return owned;
    };
}
