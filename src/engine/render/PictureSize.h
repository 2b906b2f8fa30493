#pragma once
// How large a decoded picture is kept, in pixels: scaled down, keeping its
// proportions, until it fits within the box (or, with cover, until it just
// covers it); never enlarged. A zero box keeps the picture whole. A picture
// decoded at the size it is drawn costs no detail, only less memory.

struct PictureSize {
    int width = 0;
    int height = 0;
    bool cover = false;
};
