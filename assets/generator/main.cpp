// solitaire-assets: draws the game's art and synthesises its sounds into the
// packaged resources folder. Run by the build; see assets/CMakeLists.txt.
//
//   solitaire-assets OUTPUT_DIR [--fonts DIR] [--contact-sheet FILE.png]
//
// Exit status 0 when every file was written.

#include <cstdio>
#include <cstring>
#include <string>

#include "ArtGenerator.h"
#include "ContactSheet.h"

#ifndef SOLITAIRE_FONT_DIR
#define SOLITAIRE_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

int main(int argc, char** argv) {
    std::string out, fonts = SOLITAIRE_FONT_DIR, sheet;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--fonts") == 0 && hasValue) {
            fonts = argv[++i];
        } else if (std::strcmp(argv[i], "--contact-sheet") == 0 && hasValue) {
            sheet = argv[++i];
        } else if (argv[i][0] != '-' && out.empty()) {
            out = argv[i];
        } else {
            std::fprintf(stderr, "solitaire-assets: unexpected argument '%s'\n", argv[i]);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: solitaire-assets OUTPUT_DIR [--fonts DIR] [--contact-sheet FILE.png]\n");
        return 2;
    }
    if (!ArtGenerator::Run(out, fonts)) return 1;
    if (!sheet.empty() && !ContactSheet::Write(out, sheet)) {
        std::fprintf(stderr, "solitaire-assets: could not write the contact sheet %s\n", sheet.c_str());
        return 1;
    }
    return 0;
}
