#pragma once
// The DejaVu fonts opened through SDL2_ttf, turned into glyph masks.
// Owns TTF_Init/TTF_Quit and every font it opens.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Image.h"

struct _TTF_Font;

class FontLibrary {
public:
    explicit FontLibrary(std::string fontDir);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Ready() const { return ready_; }
    // Font files that could not be opened so far (art drawn without them is
    // missing its text, so the generator treats this as a failure).
    const std::vector<std::string>& Missing() const { return missing_; }
    // White coverage mask of `text` in font file `face` (e.g. "DejaVuSans-Bold.ttf")
    // at `pixelSize`, cropped to its ink; 0x0 when the font cannot be opened.
    Image Render(const std::string& face, int pixelSize, const std::string& text);

private:
    struct FontCloser {
        void operator()(_TTF_Font* f) const;
    };
    _TTF_Font* Open(const std::string& face, int pixelSize);

    std::string fontDir_;
    bool ready_ = false;
    std::vector<std::string> missing_;
    std::map<std::pair<std::string, int>, std::unique_ptr<_TTF_Font, FontCloser>> fonts_;
};
