#pragma once
// The asset loader as the session sees it (the theme loader implements it):
// the session starts the boot loads, the boot controller waits for them, and
// a deal in the other draw mode waits for that mode's catalogue.

#include <string>

#include "engine/core/Latch.h"

class BootAssets {
public:
    virtual ~BootAssets() = default;

    // Starts the boot loads (one frame later): the deal catalogue the first
    // deal needs (0 draw one, 1 draw three); the other one loads once the
    // first deal plays.
    virtual void GetAsset(int firstCatalogue) = 0;
    // Loads a background or a card-face set by index.
    virtual void LoadBgAsset(int index) = 0;
    virtual void LoadCFAsset(int index) = 0;
    // Set once every boot load has finished (a failed one counts).
    virtual const Latch& DoneLoading() const = 0;
    // Why a boot load failed for good, or empty.
    virtual const std::string& Failure() const = 0;
    // Whether catalogue `index` is still on its way (not yet loaded, not failed);
    // asking for one that waits for the first deal starts its load now.
    virtual bool CatalogueArriving(int index) = 0;
};
