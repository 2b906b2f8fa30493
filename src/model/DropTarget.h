#pragma once
// Where a dragged card is let go: on the card cardID, or (cardID -1) on the
// slot of the pile or foundation LocationCode itself.

struct DropTarget {
    int cardID = -1;
    int LocationCode = -1;
};
