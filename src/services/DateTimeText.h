#pragma once
// Date-times stored as text in the settings: local time, "YYYY-MM-DD HH:MM:SS".
// "null" stands for none, as the stored keys that may be absent hold it.

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace DateTimeText {
using TimePoint = std::chrono::system_clock::time_point;
inline constexpr const char* None = "null";

std::string Format(TimePoint when);
// Nothing for "null" and for text not in the format.
std::optional<TimePoint> Parse(const std::string& text);
// The local calendar time of when.
std::tm Local(TimePoint when);
}  // namespace DateTimeText
