#pragma once
// Local notifications that only list: for headless runs every reminder is
// accepted and kept only in LocalNotification's list (the dump shows it), so
// scripted runs never leave timers on the machine that runs them; where no
// reminder can be shown (the browser) it is made unavailable and takes none.

#include "services/LocalNotificationApi.h"

class ListedNotifications : public LocalNotificationApi {
public:
    explicit ListedNotifications(bool available = true) : available_(available) {}

    bool Available() override { return available_; }
    void RegisterChannel(const std::string&, const std::string&, const std::string&) override {}
    bool Schedule(const NotificationRequest&) override { return available_; }
    void CancelScheduled(int) override {}
    void CancelDisplayed(int) override {}
    void CancelAll() override {}
    std::optional<Notification> OpenedBy() override { return std::nullopt; }
    void SetReceivedHandler(std::function<void(const Notification&)>) override {}

private:
    bool available_;
};
