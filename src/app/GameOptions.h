#pragma once
// The game's command line.
//
//   solitaire [--headless] [--tool] [--script FILE] [--data-dir DIR] [--resources DIR]
//             [--documents DIR] [--appdata DIR] [--size WxH] [--today YYYY-MM-DD]
//             [--seed N] [--ads house|none] [--ads-fill PATTERN] [--server URL]
//             [--opened-notification ID [--opened-channel C] [--opened-data D]]
//             [--bundles URL]
//
// --size is the window size (default 540x1080) or, headless, the screen size
// (default 1080x1920). --today fixes the calendar date and --seed the deal
// choices, so scripted runs repeat exactly. --ads picks the ads network (the
// stored setting "AdsBackend" when not given, else house); --ads-fill tells
// the house network which loads fill, a pattern of 1 (fills) and 0 (fails)
// taken in turn and repeated (default 1). --tool opens the deal solver's
// scene (its generation seeds then follow --seed). --server is the game's
// server, an http:// or https:// base address (the stored setting "ServerUrl"
// when not given; none when neither): remote configuration, event upload and
// the rest. --opened-notification is given by a reminder that starts the
// game: the notification's id, channel and data.
// --bundles is where downloaded themes come from, any static HTTP server, an
// http:// or https:// address (default: the server's "bundles/").

#include <optional>
#include <string>
#include <vector>

#include "base/Vector2.h"
#include "session/CalendarDay.h"

struct GameOptions {
    bool headless = false;
    bool tool = false;  // the deal solver's scene instead of the game
    std::string script;
    std::string dataDir;
    std::string resourcesDir;
    std::string documentsDir;
    std::string appDataDir;
    std::optional<Vector2> size;
    std::optional<CalendarDay> today;
    std::optional<unsigned> seed;
    std::string ads;  // empty: the stored setting, else house
    std::string adsFill = "1";
    std::string server;  // empty: the stored setting, else none
    std::optional<int> openedNotification;
    std::string openedChannel;
    std::string openedData;
    std::string bundles;

    // The bundles' base address ending in "/": --bundles, else the server's "bundles/"
    // (storedServer stands in for --server when that is not given); empty for none.
    std::string BundlesUrl(const std::string& storedServer) const;

    // "WxH" in pixels, each side 16..8192; nothing otherwise.
    static std::optional<Vector2> ParseSize(const std::string& text);
    // Nothing, with a message in *error naming the option, when an argument is bad.
    static std::optional<GameOptions> Parse(const std::vector<std::string>& args, std::string* error);
};
