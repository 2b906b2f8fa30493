#pragma once
// The thin layer over the platform's local notifications (one per app; its
// state is the platform's, shared by all callers): the app's channel, the
// reminders scheduled, cancelling, and the notification that opened the app.
// The app installs the platform's API at start (Install); without one nothing
// is scheduled and GrantedPermission stays false.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/LocalNotificationApi.h"

// A reminder as scheduled, for the dump and tests.
struct ScheduledNotification {
    int id = 0;
    std::string title;
    std::string text;
    std::chrono::system_clock::time_point pushTime;
};

class LocalNotification {
public:
    using Handler = std::function<void(const Notification&)>;

    static void Install(std::shared_ptr<LocalNotificationApi> api);

    static void Init(const std::string& id, const std::string& name, const std::string& description);
    static void NotifyLastNotification(const std::string& id, const std::string& name, const std::string& description);
    static void OnApplicationEnter();
    static void CreateNotification(int id, const std::string& title, const std::string& content,
                                   std::chrono::system_clock::time_point pushTime, const std::string& data);
    static void CancelDisplayedNotification(int id);
    static void CancelNotification(int id);
    static void CancelAllNotifications();
    static void RegisterEvents();
    static void UnregisterEvents();
    // Asks the platform; GrantedPermission is true when it can show reminders.
    static void RequestAuthorization();
    static bool CheckNotificationEnable() { return true; }

    // The handlers of OnNotificationOpened and OnNotificationRecieved: joining
    // returns a token that leaving takes.
    static int SubscribeOpened(Handler handler);
    static void UnsubscribeOpened(int token);
    static int SubscribeRecieved(Handler handler);
    static void UnsubscribeRecieved(int token);
    static const std::string& currentChannel();
    static bool GrantedPermission();
    static const std::vector<ScheduledNotification>& Scheduled();
    // Forgets everything but the API (tests, a new start).
    static void Reset();

private:
    struct State;
    static State& Shared();
};
