/*
 * Turns the player's leaving and returning into platform notification calls. Start fixes the
 * moment from which reminder times are counted and hands the setup to Async; a pause then
 * schedules the whole set, and a resume cancels it. NotifiInThisSession links the two halves, so
 * pauses in a row schedule one set. Setup is also reachable from TurnOnNoti, and Inited lets it
 * run once whichever path comes first.
 */
#include "services/LocalPushManager.h"

#include <cmath>
#include <ctime>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "services/Async.h"
#include "services/DateTimeText.h"
#include "services/LocalNotification.h"

using TimePoint = std::chrono::system_clock::time_point;

// Converts the reminder's amount to seconds through a table indexed by TimeType: 3 with Day gives
// 3 * 86400 = 259200 seconds after start. The mask keeps the index within the four entries, and
// the result is rounded to a whole second.
TimePoint LocalPushManager::DueTime(TimePoint start, const LocalPushData& reminder) {
    static constexpr double SecondsOf[] = {1, 60, 3600, 86400};
    const double seconds = reminder.time * SecondsOf[static_cast<int>(reminder.type) & 3];
    return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                       std::chrono::duration<double>(std::llround(seconds)));
}

TimePoint LocalPushManager::FirstOfNextMonth(TimePoint when) {
    std::tm local = DateTimeText::Local(when);
    std::tm first{};
    // December has tm_mon 11, so the year goes up by one and the month wraps to 0, January.
    first.tm_year = local.tm_year + (local.tm_mon == 11 ? 1 : 0);
    first.tm_mon = (local.tm_mon + 1) % 12;
    first.tm_mday = 1;
    // A negative value makes mktime work out whether daylight saving applies on that date, which
    // may differ from today.
    first.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&first));
}

void LocalPushManager::Start() {
    dateTime = Now();
    NotifiInThisSession = false;
    Handle<LocalPushManager> self(this);
    auto init = [self] {
        if (LocalPushManager* manager = self.Get()) manager->Init();
    };
    // When the call is not accepted, the setup runs at once, so it is not lost.
    if (!Async::Call(init, 1.0f)) init();
}

void LocalPushManager::Init() {
    if (Inited) return;
    Inited = true;
    LocalNotification::UnsubscribeOpened(openedToken_);
    openedToken_ = LocalNotification::SubscribeOpened(
        [](const Notification& opened) { LocalNotification::CancelDisplayedNotification(opened.id); });
    LocalNotification::Init(notificationChannel, "Default Channel", "Generic notifications");
    LocalNotification::RequestAuthorization();
    // Drops reminders left from an earlier run, whose times were counted from that run's start.
    LocalNotification::CancelAllNotifications();
}

void LocalPushManager::OnEnable() {
    receivedToken_ = LocalNotification::SubscribeRecieved([](const Notification&) {});
    LocalNotification::RegisterEvents();
}

void LocalPushManager::OnDisable() {
    LocalNotification::UnregisterEvents();
    LocalNotification::UnsubscribeRecieved(receivedToken_);
    LocalNotification::UnsubscribeOpened(openedToken_);
}

void LocalPushManager::OnApplicationPause(bool paused) {
    if (!paused) {
        LocalNotification::OnApplicationEnter();
        NotifiInThisSession = false;
        LocalNotification::CancelAllNotifications();
        return;
    }
    if (NotifiInThisSession) return;
    // Set before scheduling, because CreateDailyNotifications clears it again when it is not yet
    // allowed to schedule, and the next pause then retries.
    NotifiInThisSession = true;
    CreateDailyNotifications();
}

void LocalPushManager::CreateDailyNotifications() {
    // A callback that was not set counts as consent.
    if ((BootDone && !BootDone()) || (NotificationsOn && !NotificationsOn())) {
        NotifiInThisSession = false;
        return;
    }
    try {
        const TimePoint now = Now();
        for (size_t i = 0; i < listData.size(); ++i) {
            TimePoint due = DueTime(dateTime, listData[i]);
            // Times count from Start, not from this pause: after 25 hours of running, the one-day
            // reminder is already past and is skipped.
            if (due > now)
                LocalNotification::CreateNotification(int(i), notificationTitle, listData[i].text, due, "");
        }
        // List reminders use their index as id, so the list's size is the first free one: 3 with
        // the default three.
        LocalNotification::CreateNotification(int(listData.size()), notificationTitle, dailyMessage,
                                              FirstOfNextMonth(now), "");
    } catch (const std::exception& e) {
        Log::Error(std::string("CreateDailyNotifications catch error: ") + e.what());
    }
}

void LocalPushManager::TurnOnNoti() {
    Log::Info("TurnOnNoti");
    SettingsStore& settings = SettingsStore::Shared();
    IOS_RequestAuthorization = 1;
    settings.SetInt(RequestAuthorizationKey, 1);
    settings.SetInt(PermissionRequestedKey, 1);
    LocalNotification::RequestAuthorization();
    // Without permission the setup is left undone, so a later call can still run it.
    if (!LocalNotification::GrantedPermission()) return;
    Handle<LocalPushManager> self(this);
    Async::Call([self] {
        if (LocalPushManager* manager = self.Get()) manager->Init();
    });
}

void LocalPushManager::CancelAllDailyNotifications() { LocalNotification::CancelAllNotifications(); }
