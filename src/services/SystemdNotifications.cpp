/*
 * Schedules, cancels and reports desktop reminders by running systemd and notify-send commands.
 * The methods that run commands for a reminder first ask Available, which probes the system once
 * and keeps the answer. No list of reminders is held here: the unit name built from the id is the
 * only link between scheduling and cancelling.
 */
#include "services/SystemdNotifications.h"

#include "engine/core/Log.h"
#include "services/DateTimeText.h"

namespace {
// Shows the notification and starts the game when its action is taken.
// $1 title, $2 text, $3 the game, $4 id, $5 channel, $6 data.
constexpr const char* ShowScript =
    "[ \"$(notify-send --app-name=Solitaire --icon=icon_big --action=open=Play --wait -- \"$1\" \"$2\")\" = open ]"
    " || exit 0; game=$3; channel=$5; data=$6; set -- --opened-notification \"$4\";"
    " if [ -n \"$channel\" ]; then set -- \"$@\" --opened-channel \"$channel\"; fi;"
    " if [ -n \"$data\" ]; then set -- \"$@\" --opened-data \"$data\"; fi;"
    " exec \"$game\" \"$@\"";

std::string Unit(int id) { return SystemdNotifications::UnitPrefix + std::to_string(id); }
}  // namespace

SystemdNotifications::SystemdNotifications(std::shared_ptr<CommandRunner> runner, std::string game,
                                           std::optional<Notification> opened)
    : runner_(std::move(runner)), game_(std::move(game)), opened_(std::move(opened)) {}

// "$5 off" becomes "$$5 off", which systemd turns back into "$5 off".
std::string SystemdNotifications::Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '$') escaped += c;
        escaped += c;
    }
    return escaped;
}

bool SystemdNotifications::Available() {
    // A negative answer is kept as well, so a session or tool that appears later goes unnoticed by
    // this object.
    if (available_) return *available_;
    const std::string state = runner_->Run({"systemctl", "--user", "is-system-running"}).output;
    // Judged by the printed state because systemctl exits non-zero for "degraded", where user
    // timers still work. Matching the start tolerates the line end after the word.
    const bool manager = state.rfind("running", 0) == 0 || state.rfind("degraded", 0) == 0 ||
                         state.rfind("starting", 0) == 0;
    const bool notifier = manager && runner_->Run({"notify-send", "--version"}).exitCode == 0;
    available_ = manager && notifier;
    if (!manager) Log::Warning("Local notifications: no systemd user session here; reminders are off");
    else if (!notifier) Log::Warning("Local notifications: notify-send (libnotify-bin) is missing; reminders are off");
    return *available_;
}

bool SystemdNotifications::Schedule(const NotificationRequest& request) {
    if (!Available()) return false;
    // The "sh" after the script fills $0, so the title becomes $1 and the data $6; inserting or
    // moving an argument shifts what the script reads. The id is only a number and needs no
    // escaping.
    const std::vector<std::string> command = {
        "systemd-run", "--user", "--unit=" + Unit(request.id),
        "--on-calendar=" + DateTimeText::Format(request.fireTime), "--timer-property=AccuracySec=1s", "--collect",
        "--", "sh", "-c", Escaped(ShowScript), "sh", Escaped(request.title), Escaped(request.text), Escaped(game_),
        std::to_string(request.id), Escaped(request.channel), Escaped(request.data)};
    // systemd-run refuses a unit name that is still loaded, so replacing a waiting reminder takes
    // a CancelScheduled first.
    const CommandResult result = runner_->Run(command);
    if (result.exitCode != 0) Log::Warning("Local notifications: systemd-run refused reminder " + Unit(request.id));
    return result.exitCode == 0;
}

void SystemdNotifications::CancelScheduled(int id) {
    // The ".timer" suffix picks the waiting reminder; a notification already showing belongs to
    // the ".service" of the same name.
    if (Available()) runner_->Run({"systemctl", "--user", "stop", Unit(id) + ".timer"});
}

void SystemdNotifications::CancelDisplayed(int id) {
    if (Available()) runner_->Run({"systemctl", "--user", "stop", Unit(id) + ".service"});
}

void SystemdNotifications::CancelAll() {
    // systemctl matches the pattern itself against the loaded units, and only timers are stopped.
    if (Available()) runner_->Run({"systemctl", "--user", "stop", std::string(UnitPrefix) + "*.timer"});
}

std::optional<Notification> SystemdNotifications::OpenedBy() {
    // Handed out once: a second call gets nothing, so one opening is not reported twice.
    auto opened = opened_;
    opened_.reset();
    return opened;
}
