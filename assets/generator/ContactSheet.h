#pragma once
// A review picture of the generated art: every card face, the back, the
// table pieces, effects and icons, at full size and at half size (the size a
// card has on a 540-pixel-wide window), laid on the table background.

#include <string>

class ContactSheet {
public:
    // Reads the PNGs listed in `resourcesDir`/manifest.txt and writes the sheet.
    static bool Write(const std::string& resourcesDir, const std::string& outPath);
};
