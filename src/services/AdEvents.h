#pragma once
// The events an ad object reports, each delivered on the frame loop. An ad
// kind that never raises one leaves it unset; an unset event is ignored.

#include <functional>
#include <string>

struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;  // shown full screen, or the banner's content opened
    std::function<void()> closed;
    std::function<void(const std::string& message)> failedToShow;  // rewarded videos
    std::function<void()> rewardEarned;                            // rewarded videos
};
