#pragma once
// Fits the table to the screen, on the table canvas, again whenever the
// screen's size or the footer's raise changes (a phone turned, a window
// resized, a banner under the footer): the canvas keeps the 1080 x 1920
// reference inside the screen; the table root is scaled so that the cards are
// as large as the width allows while the height between the strips still
// holds the top row and a long pile (TableMetrics), and it hangs just below
// the heads-up strip, centred across. The full steps follow the aspect and the
// waste fan's places are measured again.
//
// Every frame, before the layout pass, each pile's steps are fitted to the
// room between its slot and the footer (TableSteps::ForPile): a pile that fits
// keeps the full steps, a longer one is squeezed just enough. The ghost card
// hung on a pile's top counts as a card, so a landing place measured with it
// is where the card will lie.

#include "base/Vector2.h"
#include "engine/core/Component.h"

class GameManager;
class SceneObject;

class TableFit : public Component {
public:
    GameManager* table = nullptr;

    void LateUpdate() override;
    // Fits the canvas and the table root to the current screen now.
    void FitTable();
    // The scale of the table root on a canvas of `units` layout units whose
    // bottom strip (with its raise) is `footer` units high.
    static float ScaleFor(Vector2 units, float footer);

private:
    float Footer() const;
    // The room for pile `slot`'s cards, from the top of its first card down to
    // the footer, in table root units.
    float PileRoom(const SceneObject* slot) const;
    void FitPile(SceneObject* slot) const;

    Vector2 screen_{};
    float footer_ = -1;
};
