#pragma once
// The small pictures of the debug list of loads: one per load location and
// one each for a finished and a failed load. Each is drawn by code on first
// use (a coloured tile with a darker frame) and kept for the whole run.

#include <memory>

class Texture;

class LM_Icon {
public:
    static std::shared_ptr<Texture> IconLocal();        // 102 x 128
    static std::shared_ptr<Texture> IconStreaming();    // 128 x 128
    static std::shared_ptr<Texture> IconDone();         // 32 x 32
    static std::shared_ptr<Texture> IconError();        // 32 x 32
    static std::shared_ptr<Texture> IconWeb();          // 128 x 128
    static std::shared_ptr<Texture> IconResources();    // 46 x 46
    static std::shared_ptr<Texture> IconAssetBundle();  // 128 x 128
};
