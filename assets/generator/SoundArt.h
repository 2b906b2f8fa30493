#pragma once
// The game's sound effects, synthesised. Names are the clip names the game
// plays: "Button", "Toggle", "OpenUI", "CloseUI", "CardError", "Hint",
// "OpenCard", "NewDeal", "Success", "Draw1", "Draw3", "Draw1Refill",
// "Draw3Refill", "Undo", the foundation sequence "Foundation0".."Foundation7"
// (a rising scale, one step per landing), the "Win" jingle and the "Music" loop.

#include <string>
#include <vector>

#include "Wave.h"

struct NamedSound {
    std::string name;
    Wave wave;
};

class SoundArt {
public:
    static std::vector<NamedSound> Effects();
    static Wave Win();
    // About 24 s of calm pads and a soft arpeggio that loops seamlessly.
    static Wave Music();

private:
    static Wave Button();
    static Wave Toggle();
    static Wave Whoosh(bool opening);
    static Wave CardError();
    static Wave Hint();
    static Wave OpenCard();
    static Wave NewDeal();
    static Wave Success();
    static Wave Draw(int cards);
    static Wave Refill(int snaps);
    static Wave Undo();
    static Wave Foundation(int step);
};
