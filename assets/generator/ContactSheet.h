#pragma once
// A review picture of the generated art: every card face, the back, the
// table pieces, effects and icons at full and half size, and the cards again
// at quarter size (70 px wide, a card on a 540-pixel-wide window), laid on
// the table background.

#include <string>

class ContactSheet {
public:
    // Reads the PNGs listed in `resourcesDir`/manifest.txt and writes the sheet.
    static bool Write(const std::string& resourcesDir, const std::string& outPath);
};
