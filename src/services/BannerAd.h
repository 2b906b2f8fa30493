#pragma once
// A banner at the bottom of the screen, as an ads SDK offers it. Destroying
// the object removes the banner.

#include "services/AdEvents.h"

enum class BannerSize { Standard, Adaptive };

class BannerAd {
public:
    virtual ~BannerAd() = default;
    // Asks for an advert; events.loaded or events.failedToLoad answers later.
    virtual void Load() = 0;
    virtual void Show() = 0;
    // The height the banner takes at the bottom of the screen, in pixels.
    virtual float HeightInPixels() const = 0;

    AdEvents events;
};
