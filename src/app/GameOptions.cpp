/*
 * Turns the command line into a GameOptions value, or into nothing and an error text at the first
 * argument it cannot accept. Parse walks the arguments once, looking up each valued option in a
 * table of setters that check and store its text. The small parsers above it are strict: they take
 * the whole text or refuse it. BundlesUrl is asked later, since it also needs the stored server
 * address.
 */
#include "app/GameOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace {
// The number must fill the whole text: "12a" stops early and fails, as do a sign, a space and a
// value too large for unsigned.
bool ParseUnsigned(const std::string& text, unsigned& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool IsFillPattern(const std::string& text) {
    return !text.empty() && text.find_first_not_of("01") == std::string::npos;
}

bool IsWebAddress(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

std::string WithSlash(std::string url) {
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}

std::optional<CalendarDay> ParseDay(const std::string& text) {
    unsigned y = 0, m = 0, d = 0;
    // The fixed length and dash positions demand leading zeros, so 2024-3-5 is refused.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ParseUnsigned(text.substr(0, 4), y) ||
        !ParseUnsigned(text.substr(5, 2), m) || !ParseUnsigned(text.substr(8, 2), d))
        return std::nullopt;
    CalendarDay day{std::chrono::year(int(y)), std::chrono::month(m), std::chrono::day(d)};
    // Catches dates of the right shape that do not exist, such as 2023-02-29.
    if (!day.ok()) return std::nullopt;
    return day;
}
}  // namespace

std::optional<Vector2> GameOptions::ParseSize(const std::string& text) {
    auto x = text.find('x');
    unsigned w = 0, h = 0;
    // The split is at the first x, so 10x20x30 fails because "20x30" is not a number.
    if (x == std::string::npos || !ParseUnsigned(text.substr(0, x), w) || !ParseUnsigned(text.substr(x + 1), h))
        return std::nullopt;
    if (w < 16 || h < 16 || w > 8192 || h > 8192) return std::nullopt;
    return Vector2{float(w), float(h)};
}

// An explicit bundles address wins and is used as the folder itself. Otherwise "bundles/" is
// appended to the server option, or failing that to the stored server if it is a web address. With
// none of these the result is empty.
std::string GameOptions::BundlesUrl(const std::string& storedServer) const {
    if (!bundles.empty()) return WithSlash(bundles);
    const std::string base = !server.empty() ? server : IsWebAddress(storedServer) ? storedServer : "";
    return base.empty() ? "" : WithSlash(base) + "bundles/";
}

std::optional<GameOptions> GameOptions::Parse(const std::vector<std::string>& args, std::string* error) {
    GameOptions options;
    using Setter = std::function<bool(const std::string&)>;
    // The setters write into the local options by reference, so the table must not outlive this
    // call. Some store before they check, which does no harm because a refused value discards the
    // whole result.
    const std::map<std::string, Setter> valued = {
        {"--script", [&](const std::string& v) { options.script = v; return true; }},
        {"--data-dir", [&](const std::string& v) { options.dataDir = v; return true; }},
        {"--resources", [&](const std::string& v) { options.resourcesDir = v; return true; }},
        {"--documents", [&](const std::string& v) { options.documentsDir = v; return true; }},
        {"--appdata", [&](const std::string& v) { options.appDataDir = v; return true; }},
        {"--size", [&](const std::string& v) { return (options.size = ParseSize(v)).has_value(); }},
        {"--today", [&](const std::string& v) { return (options.today = ParseDay(v)).has_value(); }},
        {"--ads",
         [&](const std::string& v) {
             options.ads = v;
             return v == "house" || v == "none";
         }},
        {"--ads-fill",
         [&](const std::string& v) {
             options.adsFill = v;
             return IsFillPattern(v);
         }},
        {"--server",
         [&](const std::string& v) {
             options.server = v;
             return IsWebAddress(v);
         }},
        {"--bundles",
         [&](const std::string& v) {
             options.bundles = v;
             return IsWebAddress(v);
         }},
        {"--opened-notification",
         [&](const std::string& v) {
             unsigned id = 0;
             // The upper limit also keeps the conversion to int in range.
             if (!ParseUnsigned(v, id) || id > 1000000) return false;
             options.openedNotification = int(id);
             return true;
         }},
        {"--opened-channel", [&](const std::string& v) { options.openedChannel = v; return true; }},
        {"--opened-data", [&](const std::string& v) { options.openedData = v; return true; }},
        {"--seed",
         [&](const std::string& v) {
             unsigned seed = 0;
             if (!ParseUnsigned(v, seed)) return false;
             options.seed = seed;
             return true;
         }},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless" || arg == "--tool") {
            (arg == "--tool" ? options.tool : options.headless) = true;
            continue;
        }
        auto setter = valued.find(arg);
        if (setter == valued.end()) {
            if (error) *error = "unknown option " + arg;
            return std::nullopt;
        }
        // An empty value counts as missing. The next argument is taken as it stands, so in
        // "--script --headless" the second word becomes the script's name.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            if (error) *error = arg + " needs a value";
            return std::nullopt;
        }
        // Advancing i here consumes the value, so the loop goes on at the next option. A repeated
        // option overwrites the earlier one.
        if (!setter->second(args[++i])) {
            if (error) *error = "bad value for " + arg + ": " + args[i];
            return std::nullopt;
        }
    }
    return options;
}
