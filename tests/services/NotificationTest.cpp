// Comeback reminders on the desktop's systemd user timers, through a runner
// that records the command lines instead of running them (this machine's
// build hosts have no user session), and the runner itself on real programs.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/headless/HeadlessPlatform.h"
#include "services/DateTimeText.h"
#include "services/LocalNotification.h"
#include "services/LocalPushManager.h"
#include "services/ProcessRunner.h"
#include "services/SystemdNotifications.h"

// Index: 1. the fixture  2. reminder times  3. leaving and coming back  4. the desktop

namespace {
using TimePoint = std::chrono::system_clock::time_point;
using Argv = std::vector<std::string>;

// The parse result is dereferenced without a check, so text must be a well-formed date and time.
TimePoint At(const char* text) { return *DateTimeText::Parse(text); }

// Answers as a desktop with (or without) a user session would, and keeps every command.
class RecordingRunner : public CommandRunner {
public:
    bool session = true;
    std::vector<Argv> commands;
    CommandResult Run(const Argv& argv) override {
        commands.push_back(argv);
        // Only the session query gets a special answer; every other command succeeds with no
        // output. The size check comes first because a command line may have fewer than three
        // arguments.
        if (argv.size() > 2 && argv[2] == "is-system-running") return {session ? 0 : 1, session ? "running\n" : "offline\n"};
        return {0, ""};
    }
    // The commands whose program is name.
    std::vector<Argv> Of(const std::string& name) const {
        std::vector<Argv> found;
        for (const auto& argv : commands)
            if (argv[0] == name) found.push_back(argv);
        return found;
    }
};

// The value of a "--name=value" argument.
std::string Option(const Argv& argv, const std::string& name) {
    // Matches only at the start of an argument: for "--unit", the argument
    // "--unit=solitaire-reminder-0" gives "solitaire-reminder-0". A missing option gives an empty
    // string, which then shows up as a mismatch in the comparison.
    for (const auto& arg : argv)
        if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
    return {};
}

// --- 1. The fixture --------------------------------------------------------------------------

class NotificationTest : public ::testing::Test {
protected:
    TempFolder data;
    HeadlessPlatform platform{{1080, 1920}};
    Engine engine{platform};
    std::shared_ptr<RecordingRunner> runner = std::make_shared<RecordingRunner>();
    LocalPushManager* manager = nullptr;
    // The manager's clock, which stands still unless a test moves it, so due times can be compared
    // exactly.
    TimePoint now = At("2026-05-03 10:00:00");
    bool switchOn = true;

    NotificationTest() { Paths::SetDataFolder(data.Path()); }
    ~NotificationTest() override {
        // The backend, the notification state and the data folder are shared by the whole process,
        // so they are put back here or the next test would start with them.
        LocalNotification::Install(nullptr);
        LocalNotification::Reset();
        Paths::ResetToDefaults();
    }

    void InstallDesktop(std::optional<Notification> opened = std::nullopt) {
        // Clears what an earlier launch in the same test left scheduled before the new backend
        // goes in.
        LocalNotification::Reset();
        LocalNotification::Install(std::make_shared<SystemdNotifications>(runner, "/usr/games/solitaire", opened));
    }
    void Launch(std::optional<Notification> opened = std::nullopt) {
        InstallDesktop(opened);
        // Kept apart from InstallDesktop so that a test can subscribe to opened notifications
        // before the manager starts.
        StartManager();
    }
    void StartManager() {
        manager = SceneObject::Create("Push")->AddComponent<LocalPushManager>();
        // Both hooks read the fixture's members at each call, so a test can change now or switchOn
        // after the launch and the manager sees it.
        manager->Now = [this] { return now; };
        manager->NotificationsOn = [this] { return switchOn; };
        engine.RunFrames(70);  // initialised a second after start
    }
    std::vector<Argv> Scheduled() const { return runner->Of("systemd-run"); }
};

// --- 2. Reminder times ------------------------------------------------------------------------

TEST_F(NotificationTest, RemindersCountFromTheStartAndTheMonthlyOneFromThePause) {
    EXPECT_EQ(LocalPushManager::DueTime(At("2026-05-03 10:00:00"), {1, TimeType::Day, ""}), At("2026-05-04 10:00:00"));
    EXPECT_EQ(LocalPushManager::DueTime(At("2026-05-03 10:00:00"), {90, TimeType::Min, ""}), At("2026-05-03 11:30:00"));
    // Counts from the first of the month, so the 31st does not skip short February, and December
    // rolls over into the next year.
    EXPECT_EQ(LocalPushManager::FirstOfNextMonth(At("2026-01-31 23:59:00")), At("2026-02-01 00:00:00"));
    EXPECT_EQ(LocalPushManager::FirstOfNextMonth(At("2026-12-15 09:00:00")), At("2027-01-01 00:00:00"));
}

// The launch at 10:00 on 3 May puts the daily reminders on 4, 6 and 10 May, and the monthly one on
// 1 June. In the second case the pause comes one second after the first reminder was due, so that
// one is left out. The others keep their ids 1 to 3 instead of moving up, since the unit names are
// built from them.
TEST_F(NotificationTest, LeavingSchedulesTheRemindersStillAheadAsTimersNamedByTheirIds) {
    const struct {
        const char* pausedAt;
        std::vector<std::pair<std::string, std::string>> timers;  // unit, calendar time
    } cases[] = {
        {"2026-05-03 18:00:00",
         {{"solitaire-reminder-0", "2026-05-04 10:00:00"}, {"solitaire-reminder-1", "2026-05-06 10:00:00"},
          {"solitaire-reminder-2", "2026-05-10 10:00:00"}, {"solitaire-reminder-3", "2026-06-01 00:00:00"}}},
        {"2026-05-04 10:00:01",
         {{"solitaire-reminder-1", "2026-05-06 10:00:00"}, {"solitaire-reminder-2", "2026-05-10 10:00:00"},
          {"solitaire-reminder-3", "2026-06-01 00:00:00"}}},
    };
    for (const auto& c : cases) {
        runner->commands.clear();
        // Set back before the launch because the reminders count from the start time; only the
        // pause happens at the case's own time.
        now = At("2026-05-03 10:00:00");
        Launch();
        now = At(c.pausedAt);
        manager->OnApplicationPause(true);
        std::vector<std::pair<std::string, std::string>> timers;
        for (const auto& argv : Scheduled()) timers.emplace_back(Option(argv, "--unit"), Option(argv, "--on-calendar"));
        EXPECT_EQ(timers, c.timers) << c.pausedAt;
        EXPECT_EQ(LocalNotification::Scheduled().size(), c.timers.size());
        // Removes this case's manager so that the next launch is the only one reacting.
        Destroy(&manager->Object());
        engine.RunFrame();
    }
}

// --- 3. Leaving and coming back ---------------------------------------------------------------

TEST_F(NotificationTest, PausingTwiceSchedulesOnceAndComingBackCancelsThemAll) {
    Launch();
    manager->OnApplicationPause(true);
    manager->OnApplicationPause(true);
    EXPECT_EQ(Scheduled().size(), 4u);
    // Forgets the commands of the start and the pauses, so the single stop counted below belongs
    // to the return alone.
    runner->commands.clear();
    manager->OnApplicationPause(false);
    ASSERT_EQ(runner->Of("systemctl").size(), 1u);
    // One pattern covers all the timers. No shell is involved, so the asterisk reaches systemctl
    // as it is, and systemctl does the matching.
    EXPECT_EQ(runner->Of("systemctl")[0], (Argv{"systemctl", "--user", "stop", "solitaire-reminder-*.timer"}));
    EXPECT_TRUE(LocalNotification::Scheduled().empty());
    manager->OnApplicationPause(true);
    EXPECT_EQ(Scheduled().size(), 4u) << "the next stay away schedules again";
}

// A pause that scheduled nothing must not count as done. If it did, the second pause would be
// skipped just as the repeated one is in the test above.
TEST_F(NotificationTest, WithTheSwitchOffNothingIsScheduledAndTheNextPauseTriesAgain) {
    Launch();
    switchOn = false;
    manager->OnApplicationPause(true);
    EXPECT_TRUE(Scheduled().empty());
    switchOn = true;
    manager->OnApplicationPause(true);
    EXPECT_EQ(Scheduled().size(), 4u);
}

TEST_F(NotificationTest, OpeningFromANotificationReportsItOnceAndTakesItOffTheScreen) {
    std::vector<std::string> opened;
    InstallDesktop(Notification{2, "tavreen_solitaire_channel", ""});
    int token = LocalNotification::SubscribeOpened(
        [&opened](const Notification& n) { opened.push_back(std::to_string(n.id) + " " + n.channel); });
    StartManager();
    // A further pause and return gives the manager a second chance to report the same
    // notification; the list must still hold one entry.
    manager->OnApplicationPause(true);
    manager->OnApplicationPause(false);
    // The callback refers to a local vector, so the subscription has to end before that vector
    // goes out of scope.
    LocalNotification::UnsubscribeOpened(token);
    EXPECT_EQ(opened, std::vector<std::string>{"2 tavreen_solitaire_channel"}) << "reported once";
    const auto stops = runner->Of("systemctl");
    // Looks for the command among the others because coming back also stops the timers. This one
    // names the ".service" unit, the process that shows the notification, not the timer that
    // starts it.
    EXPECT_NE(std::find(stops.begin(), stops.end(), Argv{"systemctl", "--user", "stop", "solitaire-reminder-2.service"}),
              stops.end());
}

// --- 4. The desktop -----------------------------------------------------------------------------

TEST_F(NotificationTest, WithoutAUserSessionTheBackendSaysSoOnceAndNothingIsScheduled) {
    runner->session = false;
    // Created before the launch so that a message logged during start is counted too.
    LogCapture capture;
    Launch();
    manager->OnApplicationPause(true);
    manager->OnApplicationPause(false);
    manager->OnApplicationPause(true);
    EXPECT_FALSE(LocalNotification::GrantedPermission());
    EXPECT_TRUE(Scheduled().empty());
    int said = 0;
    for (const auto& line : capture.Lines())
        if (line.text.find("no systemd user session") != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
    // Asking for notifications cannot grant them while there is no user session to run timers in.
    manager->TurnOnNoti();
    EXPECT_FALSE(LocalNotification::GrantedPermission());
}

TEST_F(NotificationTest, TextsTravelAsArgumentsWithDollarsDoubledNeverAsScript) {
    Launch();
    EXPECT_TRUE(LocalNotification::GrantedPermission());
    // Holds a dollar, quotes, a semicolon and a command, each of which a shell would act on if the
    // title were pasted into the script.
    manager->notificationTitle = "Win $5 \"now\"; rm -rf ~";
    manager->OnApplicationPause(true);
    ASSERT_FALSE(Scheduled().empty());
    const Argv argv = Scheduled()[0];
    // What follows "--" is the command that the timer runs; what comes before it are options of
    // systemd-run itself.
    auto dashes = std::find(argv.begin(), argv.end(), "--");
    ASSERT_NE(dashes, argv.end());
    const Argv tail(dashes + 1, argv.end());
    ASSERT_EQ(tail.size(), 10u);
    EXPECT_EQ(tail[0], "sh");
    EXPECT_EQ(tail[1], "-c");
    EXPECT_EQ(tail[2].find("Win"), std::string::npos) << "the script holds no text";
    // The argument after an "sh -c" script becomes $0, so tail[4] is the script's $1. systemd
    // expands dollars in a command line and turns "$$" back into "$", hence the doubling.
    EXPECT_EQ(tail[4], "Win $$5 \"now\"; rm -rf ~");
    EXPECT_EQ(tail[5], manager->listData[0].text);
    EXPECT_EQ(tail[6], "/usr/games/solitaire");
    EXPECT_EQ(tail[7], "0");
}

TEST(ProcessRunner, RunsAProgramWithoutAShellAndKeepsItsOutputAndExitCode) {
    ProcessRunner runner;
    // The second "sh" fills $0 and the last string is $1. Its space, semicolon and "$HOME" come
    // back unchanged, which shows that it travelled as a single argument that nothing expanded.
    CommandResult echoed = runner.Run({"sh", "-c", "printf '%s|' \"$1\"; exit 3", "sh", "a b; $HOME"});
    EXPECT_EQ(echoed.exitCode, 3);
    EXPECT_EQ(echoed.output, "a b; $HOME|");
    // A program that cannot be started gives -1, which a normal exit code cannot be.
    EXPECT_EQ(runner.Run({"/nonexistent/program"}).exitCode, -1);
}
}  // namespace

namespace {
// What systemd hands the program: "$$" back to "$".
Argv AsSystemdRunsIt(Argv argv) {
    // Searching on from at + 1 skips the dollar just kept. "$$$$" becomes "$$"; starting again at
    // the same place would shrink it to a single "$".
    for (auto& arg : argv)
        for (size_t at = arg.find("$$"); at != std::string::npos; at = arg.find("$$", at + 1)) arg.erase(at, 1);
    return argv;
}

void WriteProgram(const std::string& path, const std::string& body) {
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before anything runs it.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}
}  // namespace

TEST(SystemdNotifications, ATakenReminderStartsTheGameWithTheNotificationThatOpenedIt) {
    TempFolder folder;
    const std::string game = folder.Path() + "/game";
    WriteProgram(folder.Path() + "/notify-send", "echo \"$ACTION\"");
    WriteProgram(game, "printf '%s|' \"$@\"");
    auto runner = std::make_shared<RecordingRunner>();
    SystemdNotifications desktop(runner, game);
    const struct {
        const char* action;
        std::string data;
        std::string started;
    } cases[] = {
        {"open", "", "--opened-notification|4|--opened-channel|tavreen_solitaire_channel|"},
        {"open", "deal 7 $HOME", "--opened-notification|4|--opened-channel|tavreen_solitaire_channel|--opened-data|deal 7 $HOME|"},
        {"", "", ""},  // dismissed: the game is not started
    };
    for (const auto& c : cases) {
        runner->commands.clear();
        ASSERT_TRUE(desktop.Schedule({4, "tavreen_solitaire_channel", "Solitaire", "Come back", "", "", {}, c.data}));
        // The recorder was cleared for this case, so the first entry is its own command; at throws
        // if nothing was scheduled.
        const Argv argv = runner->Of("systemd-run").at(0);
        // The test folder comes first in PATH, so the script finds the fake notify-send there,
        // while sh still comes from the system folders. ACTION reaches the fake through the
        // environment.
        Argv command = {"env", "PATH=" + folder.Path() + ":/usr/bin:/bin", std::string("ACTION=") + c.action};
        const Argv shown = AsSystemdRunsIt(Argv(std::find(argv.begin(), argv.end(), "--") + 1, argv.end()));
        command.insert(command.end(), shown.begin(), shown.end());
        // "deal 7 $HOME" must come out as one literal argument after the doubling and its undoing,
        // and empty data must add no "--opened-data" pair at all.
        EXPECT_EQ(ProcessRunner().Run(command).output, c.started) << c.data;
    }
}
