#pragma once
// What the game needs of the platform's local notifications: a channel,
// notifications scheduled with explicit ids that fire while the game is
// closed, cancelling by id or all at once, the notification whose tap opened
// the game, and a callback for those received while it runs.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

struct Notification {
    int id = 0;
    std::string channel;
    std::string data;
};

struct NotificationRequest {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
    std::string data;
};

class LocalNotificationApi {
public:
    virtual ~LocalNotificationApi() = default;

    // False when this desktop offers no way to show reminders while the game is closed.
    virtual bool Available() = 0;
    virtual void RegisterChannel(const std::string& id, const std::string& name, const std::string& description) = 0;
    // False when the platform refused it.
    virtual bool Schedule(const NotificationRequest& request) = 0;
    virtual void CancelScheduled(int id) = 0;
    virtual void CancelDisplayed(int id) = 0;
    virtual void CancelAll() = 0;
    // The notification whose tap opened the game, if any; asked once per start.
    virtual std::optional<Notification> OpenedBy() = 0;
    virtual void SetReceivedHandler(std::function<void(const Notification&)> handler) = 0;
};
