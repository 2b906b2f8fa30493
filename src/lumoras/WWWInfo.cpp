/*
 * Tracks one web request for display, refreshing its figures only when Draw is called. Once Draw
 * sees the request done, status leaves Downloading and progress and duration stay frozen.
 */
#include "lumoras/WWWInfo.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"

// url reads the www member, which is declared first and so already set. A null request gives an
// empty address.
WWWInfo::WWWInfo(std::shared_ptr<WebRequest> request)
    : www(std::move(request)), url(www ? www->url() : ""), stTime(Time::RealTimeSinceStart()) {}

std::array<std::string, 3> WWWInfo::Draw() {
    if (status == WWWStatus::Downloading && www) {
        progress = www->progress();
        duration = Time::RealTimeSinceStart() - stTime;
        if (www->isDone()) status = www->error().empty() ? WWWStatus::Completed : WWWStatus::Error;
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f s", duration);
    std::string first;
    switch (status) {
        case WWWStatus::Downloading:
            // Rounded to the nearest whole: 0.256 shows "26 %".
            first = std::to_string(int(std::lround(progress * 100))) + " %";
            break;
        case WWWStatus::Completed:
            first = "Completed";
            break;
        case WWWStatus::Error:
            first = "Error";
            break;
    }
    return {first, seconds, url};
}
