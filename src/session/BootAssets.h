#pragma once
// The asset loader as the boot sequence sees it (the theme loader implements
// it): the session starts the boot loads, the boot controller waits for them.

#include <string>

class BootAssets {
public:
    virtual ~BootAssets() = default;

    // Starts the two deal catalogue loads (one frame later).
    virtual void GetAsset() = 0;
    // Loads a background or a card-face set by index.
    virtual void LoadBgAsset(int index) = 0;
    virtual void LoadCFAsset(int index) = 0;
    // Every boot load has finished (a failed one counts).
    virtual bool DoneLoading() const = 0;
    // Why a boot load failed for good, or empty.
    virtual const std::string& Failure() const = 0;
};
