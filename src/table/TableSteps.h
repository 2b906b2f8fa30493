#pragma once
// The vertical steps between cards of a pile. The full steps are chosen from
// the screen aspect (width / height): narrow phones (below 0.62) get the long
// steps, wider screens the short ones. A pile too long for the room above the
// footer is squeezed just enough (ForPile): first its face-up step, down to the
// height of a card's index, then its face-down step, down to a sliver of the
// back, and past both (a pile longer than the table was sized for) the two in
// proportion, so its last card always stays wholly in the room.

#include <cstdint>

struct PileSteps {
    float unshow = 0;  // below a face-down card
    float show = 0;    // below a face-up card
};

struct TableSteps {
    std::int32_t UnshowPaddingtop = 60;  // below a face-down card
    std::int32_t ShowPaddingtop = 120;   // below a face-up card

    static TableSteps ForAspect(float aspect);

    // The steps of a pile with `unshowSteps` face-down and `showSteps` face-up
    // cards that have a card on them, whose last card must end within `room`
    // layout units from the top of its first card.
    PileSteps ForPile(int unshowSteps, int showSteps, float room) const;
};
