#pragma once
// Comeback reminders: scheduled when the player leaves the app, cancelled
// when they come back. Each configured reminder is due a fixed time after the
// app started (one whose time has passed is left out); one more message is
// due at 00:00 on the first day of the next month. Reminders are scheduled
// once per stay away, only after boot and with the player's switch on.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "runtime/MonoSingleton.h"

enum class TimeType : int { Second = 0, Min = 1, Hour = 2, Day = 3 };

struct LocalPushData {
    float time = 0;
    TimeType type = TimeType::Day;
    std::string text;
};

class LocalPushManager : public MonoSingleton<LocalPushManager> {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr const char* RequestAuthorizationKey = "IOS_RequestAuthorization";
    static constexpr const char* PermissionRequestedKey = "LocalPushPermissionRequested";

    std::vector<LocalPushData> listData = {
        {1, TimeType::Day, "Your cards are waiting: today's deal is ready."},
        {3, TimeType::Day, "A fresh daily challenge is on the table. Come and win a trophy!"},
        {7, TimeType::Day, "It has been a week. One quick game of Solitaire?"},
    };
    std::string notificationChannel = "tavreen_solitaire_channel";
    std::string notificationTitle = "Solitaire";
    std::string dailyMessage = "A new month of daily challenges has begun.";
    std::chrono::system_clock::time_point dateTime;
    bool NotifiInThisSession = false;
    int IOS_RequestAuthorization = 0;
    bool Inited = false;

    // Set by the app: the clock, the end of boot and the player's notification switch.
    Clock Now = std::chrono::system_clock::now;
    std::function<bool()> BootDone;
    std::function<bool()> NotificationsOn;

    // When a reminder of this manager's start would be due.
    static std::chrono::system_clock::time_point DueTime(std::chrono::system_clock::time_point start,
                                                         const LocalPushData& reminder);
    // 00:00 local time on the first day of the month after when.
    static std::chrono::system_clock::time_point FirstOfNextMonth(std::chrono::system_clock::time_point when);

    bool iOSRequestNoti() const { return false; }
    void TurnOnNoti();
    void CancelAllDailyNotifications();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void Init();
    void CreateDailyNotifications();

    int openedToken_ = 0;
    int receivedToken_ = 0;
};
