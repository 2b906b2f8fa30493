#pragma once
// Local notifications on a Linux desktop: each reminder is a transient
// systemd user timer, named by its id, that fires while the game is closed:
//
//   systemd-run --user --unit=solitaire-reminder-3 --on-calendar="2026-05-04 10:00:00"
//       --timer-property=AccuracySec=1s --collect -- sh -c SCRIPT sh TITLE TEXT GAME 3 CHANNEL DATA
//
// SCRIPT shows the notification with notify-send and, when the player takes
// its "Play" action, starts GAME with --opened-notification 3 (and the channel
// and data), which the started game reports as the notification that opened
// it. Texts travel as arguments, never as part of the script, and '$' is
// doubled (in the script too) so that systemd passes them on as written
// instead of expanding variables. Cancelling stops the
// timer by name; cancelling all stops every "solitaire-reminder-*" timer.
//
// What a player needs: a systemd user session (systemctl --user) and
// notify-send (Debian's libnotify-bin). Without them the backend says so once
// in the log and is not available.

#include <memory>
#include <optional>
#include <string>

#include "services/CommandRunner.h"
#include "services/LocalNotificationApi.h"

class SystemdNotifications : public LocalNotificationApi {
public:
    static constexpr const char* UnitPrefix = "solitaire-reminder-";

    // game: the program to start from a notification; opened: what this start was opened by.
    SystemdNotifications(std::shared_ptr<CommandRunner> runner, std::string game,
                         std::optional<Notification> opened = std::nullopt);

    bool Available() override;
    void RegisterChannel(const std::string&, const std::string&, const std::string&) override {}
    bool Schedule(const NotificationRequest& request) override;
    void CancelScheduled(int id) override;
    void CancelDisplayed(int id) override;
    void CancelAll() override;
    std::optional<Notification> OpenedBy() override;
    // Nothing reaches a running game from a timer: the game is closed when they fire.
    void SetReceivedHandler(std::function<void(const Notification&)>) override {}

    // Text as systemd passes it on unchanged: '$' doubled.
    static std::string Escaped(const std::string& text);

private:
    std::shared_ptr<CommandRunner> runner_;
    std::string game_;
    std::optional<Notification> opened_;
    std::optional<bool> available_;
};
