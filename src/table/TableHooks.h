#pragma once
// Steps of other parts of the game that the table's animations set off and
// that are wired in by the app once those parts exist. An empty hook does
// nothing (and the ones that answer "was something shown" answer no).

#include <functional>

struct TableHooks {
    // The win cinematic's end-of-cinematic notification, invoked when a new deal starts.
    std::function<void()> cinematicEnd;
    // Fades out and stops the win jingle.
    std::function<void()> endWinSound;
    // The interruptions offered after a deal, at most one, in this order;
    // the first two answer whether they showed something.
    std::function<bool()> showRatingPopup;
    std::function<bool()> requestNotificationPermission;
    std::function<void()> showInterstitial;
};
