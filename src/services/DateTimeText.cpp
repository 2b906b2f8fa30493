/*
 * Converts between time points and local calendar text through the C library's time functions, to
 * the whole second.
 */
#include "services/DateTimeText.h"

#include <iomanip>
#include <sstream>

namespace DateTimeText {

std::tm Local(TimePoint when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string Format(TimePoint when) {
    std::tm local = Local(when);
    std::ostringstream text;
    text << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
    return text.str();
}

std::optional<TimePoint> Parse(const std::string& text) {
    if (text == None) return std::nullopt;
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) return std::nullopt;
    // With -1 mktime works out itself whether daylight saving applies on that date; the zero left
    // by local{} would claim standard time.
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    if (seconds == -1) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace DateTimeText
