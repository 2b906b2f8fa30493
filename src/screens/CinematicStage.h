#pragma once
// What the win cinematic plays with, handed over by the table when a game
// is won: the 52 card views with their images, the foundations' cards, the
// stock button and a parent drawn above the table (in the table's own units)
// that carries the cards while they dance.

#include <functional>
#include <vector>

#include "base/Vector2.h"

class Image;
class SceneObject;

struct CinematicStage {
    SceneObject* holder = nullptr;
    std::vector<SceneObject*> cards;            // by card ID
    std::vector<Image*> images;                 // the cards' face images, by card ID
    std::vector<std::vector<int>> foundations;  // card IDs, bottom first
    SceneObject* stockButton = nullptr;
    Vector2 halfExtent{540, 960};  // half the screen in the holder's units
    std::function<void(int, bool)> showFace;  // the face (true) or the back of a card
    std::function<void()> showStockBack;
    // Runs handler when the next deal starts (once per cinematic).
    std::function<void(std::function<void()>)> setEndHandler;

    bool Ready() const { return holder && cards.size() == 52 && images.size() == 52; }
};
