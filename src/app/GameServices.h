#pragma once
// The service managers that outlive scene loads, on this platform's backends:
// analytics and attribution into the local event log, sent on to
// SERVER/events; the remote configuration from SERVER/config; comeback
// reminders on the platform's notifications (the caller's; without one they
// are only listed, as headless runs want). SERVER is the
// --server option, else the stored setting "ServerUrl"; with neither, events
// stay in the local log and the remote configuration answers its defaults.

#include <memory>
#include <string>

#include "app/GameOptions.h"
#include "services/LocalNotificationApi.h"

class GameStates;
class ThemesManager;

namespace GameServices {
inline constexpr const char* ServerUrlKey = "ServerUrl";

// The game's server, without a trailing '/'; empty for none.
std::string ServerAddress(const GameOptions& options);
// Builds the managers and installs their backends (the boot scene, before its first frame).
void Build(const GameOptions& options, std::shared_ptr<LocalNotificationApi> notifications);
// What the journey needs of the main scene: the end of boot and what the player owns.
void Link(GameStates* states, ThemesManager* themes);
}  // namespace GameServices
