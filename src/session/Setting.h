/*
 * Holds plain switches and indexes with their starting values, and hands them by name to a
 * visitor.
 */
#pragma once
// The player's settings.

struct Setting {
    bool Music = true;
    bool Sound = true;
    bool Noticification = false;
    bool LeftHand = false;
    bool Draw1 = true;  // draw one (true) or draw three (false)
    int BgThemesIndex = 0;
    int CardFaceIndex = 0;
    int CardBackIndex = 0;
    int EffectIndex = 0;
    bool ShowWinnable = true;  // the HUD's winnable-from-here mark

    // Fields go by reference, so a visitor can read or fill them; one it leaves alone keeps its
    // default.
    template <class V> void Fields(V& v) {
        v("Music", Music);
        v("Sound", Sound);
        v("Noticification", Noticification);
        v("LeftHand", LeftHand);
        v("Draw1", Draw1);
        v("BgThemesIndex", BgThemesIndex);
        v("CardFaceIndex", CardFaceIndex);
        v("CardBackIndex", CardBackIndex);
        v("EffectIndex", EffectIndex);
        v("ShowWinnable", ShowWinnable);
    }
};
