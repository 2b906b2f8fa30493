#pragma once
// A calendar day, and its form in the saved game: a UTC file time (100-ns
// intervals since 1601-01-01 00:00 UTC) of that day's midnight.

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>

using CalendarDay = std::chrono::year_month_day;

namespace CalendarDays {
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t SecondsFrom1601To1970 = 11'644'473'600;

inline std::int64_t ToFileTime(CalendarDay day) {
    auto days = std::chrono::sys_days(day).time_since_epoch().count();
    return (static_cast<std::int64_t>(days) * 86400 + SecondsFrom1601To1970) * TicksPerSecond;
}

// Nothing for a value that names no day of the years 1601..9999.
inline std::optional<CalendarDay> FromFileTime(std::int64_t fileTime) {
    constexpr std::int64_t lastSecondOf9999 = 253'402'300'799;
    constexpr std::int64_t last = (lastSecondOf9999 + SecondsFrom1601To1970) * TicksPerSecond;
    if (fileTime <= 0 || fileTime > last) return std::nullopt;
    std::int64_t unixSeconds = fileTime / TicksPerSecond - SecondsFrom1601To1970;
    auto days = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(unixSeconds)));
    CalendarDay day(days);
    if (!day.ok()) return std::nullopt;
    return day;
}

// Today in the local time zone.
inline CalendarDay LocalToday() {
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return CalendarDay(std::chrono::year(local.tm_year + 1900), std::chrono::month(unsigned(local.tm_mon + 1)),
                       std::chrono::day(unsigned(local.tm_mday)));
}
}  // namespace CalendarDays
