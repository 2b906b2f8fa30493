#pragma once
// An interstitial or a rewarded video, as an ads SDK offers them: loaded, then
// shown over the whole screen until the player closes it. Destroying the
// object drops the advert.

#include "services/AdEvents.h"

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    // Asks for an advert; events.loaded or events.failedToLoad answers later.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvents events;
};
