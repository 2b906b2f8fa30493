/*
 * Offers static calls over one shared State, which holds the platform's api, the handlers and the
 * list of scheduled reminders. Install comes first, since without an api nothing is scheduled or
 * delivered. Init then stores the channel that CreateNotification uses and looks for a
 * notification that opened the app, a check OnApplicationEnter repeats. Received notifications
 * take another path, through the handler that RegisterEvents sets.
 */
#include "services/LocalNotification.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "services/DateTimeText.h"

struct LocalNotification::State {
    std::shared_ptr<LocalNotificationApi> api;
    std::map<int, Handler> opened;
    std::map<int, Handler> received;
    // Both maps draw from this counter, so one token never stands for a subscription in each.
    int nextToken = 1;
    std::string currentChannel;
    std::string channelId, channelName, channelDescription;
    bool grantedPermission = false;
    std::vector<ScheduledNotification> scheduled;
};

LocalNotification::State& LocalNotification::Shared() {
    // Made at the first call, so it is ready whatever the order in which static objects are
    // initialised.
    static State state;
    return state;
}

void LocalNotification::Install(std::shared_ptr<LocalNotificationApi> api) { Shared().api = std::move(api); }

void LocalNotification::Reset() {
    // The api outlives the reset, together with a received handler already set on it. Tokens start
    // at 1 again, so one kept from before may match a new subscription.
    auto api = Shared().api;
    Shared() = State{};
    Shared().api = std::move(api);
}

void LocalNotification::Init(const std::string& id, const std::string& name, const std::string& description) {
    State& state = Shared();
    state.channelId = id;
    state.channelName = name;
    state.channelDescription = description;
    state.currentChannel = id;
    NotifyLastNotification(id, name, description);
}

void LocalNotification::NotifyLastNotification(const std::string& id, const std::string& name,
                                               const std::string& description) {
    State& state = Shared();
    if (!state.api) return;
    state.api->RegisterChannel(id, name, description);
    auto opened = state.api->OpenedBy();
    // A notification found while nobody is subscribed is not kept here, so handlers should be
    // subscribed before Init.
    if (!opened || state.opened.empty()) return;
    // A copy: a handler may subscribe or leave while the list is walked.
    auto handlers = state.opened;
    for (const auto& [token, handler] : handlers) handler(*opened);
}

void LocalNotification::OnApplicationEnter() {
    const State& state = Shared();
    if (state.channelId.empty()) return;  // not initialised yet
    NotifyLastNotification(state.channelId, state.channelName, state.channelDescription);
}

void LocalNotification::CreateNotification(int id, const std::string& title, const std::string& content,
                                           std::chrono::system_clock::time_point pushTime, const std::string& data) {
    State& state = Shared();
    Log::Info("Create notification: " + title + " message: " + content + " pushTime: " + DateTimeText::Format(pushTime));
    if (!state.api) return;
    NotificationRequest request{id, state.currentChannel, title, content, "icon_small", "icon_big", pushTime, data};
    // A reminder the api refuses is not listed, and an earlier entry with the same id stays.
    if (!state.api->Schedule(request)) return;
    // The list holds one entry per id: scheduling id 3 twice leaves only the second, at the end.
    std::erase_if(state.scheduled, [id](const ScheduledNotification& s) { return s.id == id; });
    state.scheduled.push_back({id, title, content, pushTime});
}

// The list is left alone, as it records what was scheduled and not what is on the screen.
void LocalNotification::CancelDisplayedNotification(int id) {
    if (Shared().api) Shared().api->CancelDisplayed(id);
}

void LocalNotification::CancelNotification(int id) {
    State& state = Shared();
    if (state.api) state.api->CancelScheduled(id);
    // The entry goes even when no api is installed.
    std::erase_if(state.scheduled, [id](const ScheduledNotification& s) { return s.id == id; });
}

void LocalNotification::CancelAllNotifications() {
    Log::Info("CancelAllNotifications");
    State& state = Shared();
    if (state.api) state.api->CancelAll();
    state.scheduled.clear();
}

void LocalNotification::RegisterEvents() {
    State& state = Shared();
    if (!state.api) return;
    state.api->SetReceivedHandler([](const Notification& notification) {
        // The handlers are looked up at delivery, so those subscribed after RegisterEvents are
        // called too. The copy lets a handler subscribe or leave during the walk.
        auto handlers = Shared().received;
        for (const auto& [token, handler] : handlers) handler(notification);
    });
}

void LocalNotification::UnregisterEvents() {
    if (Shared().api) Shared().api->SetReceivedHandler(nullptr);
}

void LocalNotification::RequestAuthorization() {
    State& state = Shared();
    // The result is a snapshot: installing another api does not change it until this is called
    // again.
    state.grantedPermission = state.api && state.api->Available();
}

int LocalNotification::SubscribeOpened(Handler handler) {
    State& state = Shared();
    state.opened[state.nextToken] = std::move(handler);
    // The token returned is the key just used, as the increment comes after; the first is 1.
    return state.nextToken++;
}

void LocalNotification::UnsubscribeOpened(int token) { Shared().opened.erase(token); }

int LocalNotification::SubscribeRecieved(Handler handler) {
    State& state = Shared();
    state.received[state.nextToken] = std::move(handler);
    return state.nextToken++;
}

void LocalNotification::UnsubscribeRecieved(int token) { Shared().received.erase(token); }
const std::string& LocalNotification::currentChannel() { return Shared().currentChannel; }
bool LocalNotification::GrantedPermission() { return Shared().grantedPermission; }
// This refers to the live list, which later calls change. Entries whose time has passed stay until
// they are cancelled, replaced or reset.
const std::vector<ScheduledNotification>& LocalNotification::Scheduled() { return Shared().scheduled; }
