#pragma once
// The vertical steps between cards of a pile and the table scale, chosen once
// from the screen aspect (width / height). Narrow phones (below 0.62) get the
// long steps at full size; wider screens the short steps at 0.85.

#include <cstdint>

struct TableSteps {
    std::int32_t UnshowPaddingtop = 60;  // below a face-down card
    std::int32_t ShowPaddingtop = 120;   // below a face-up card
    float scale = 1;                     // of the table and win animation roots

    static TableSteps ForAspect(float aspect);
};
