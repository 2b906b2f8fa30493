/*
 * Loads the PNGs named in the manifest, splits them into cards and others, and makes reduced
 * copies. Flow then runs twice over the same five groups: first without a sheet to learn the
 * height, then to draw onto a sheet of exactly that size. The two passes must keep the same order,
 * width and gaps.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "Image.h"

namespace {

// Lays pictures left to right, wrapping at `width`, and returns the height
// used; with no sheet it only measures.
int Flow(Image* sheet, const std::vector<Image>& pictures, int top, int width, int gap) {
    int x = gap, y = top, rowHeight = 0;
    for (const Image& p : pictures) {
        // The test x > gap lets a picture wider than the sheet stay on its row instead of leaving
        // an empty one above it.
        if (x + p.Width() + gap > width && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (sheet) sheet->Draw(p, x, y);
        x += p.Width() + gap;
        rowHeight = std::max(rowHeight, p.Height());
    }
    // Counts the gaps above and below, so an empty list still takes two gaps.
    return y + rowHeight + gap - top;
}

}  // namespace

bool ContactSheet::Write(const std::string& dir, const std::string& outPath) {
    std::ifstream manifest(dir + "/manifest.txt");
    std::vector<Image> cards, others;
    std::string line;
    while (std::getline(manifest, line)) {
        // The length test comes first because the suffix position would underflow on a shorter
        // line.
        if (line.size() < 4 || line.compare(line.size() - 4, 4, ".png") != 0 || line.rfind("bg/", 0) == 0) continue;
        Image p = Image::LoadPng(dir + "/" + line);
        if (p.Width() == 0) return false;
        (line.rfind("cf/", 0) == 0 || line.rfind("cb/", 0) == 0 ? cards : others).push_back(std::move(p));
    }
    std::vector<Image> halfCards, quarterCards;
    for (const Image& c : cards) halfCards.push_back(c.Reduced(2));
    for (const Image& c : cards) quarterCards.push_back(c.Reduced(4));
    std::vector<Image> halfOthers;
    for (const Image& o : others) halfOthers.push_back(o.Reduced(2));

    // Fourteen cards of 280 pixels, each with a gap of 10, plus the left margin: 4070.
    const int width = 14 * 290 + 10;
    int height = Flow(nullptr, cards, 0, width, 10);
    height += Flow(nullptr, others, height, width, 10);
    height += Flow(nullptr, halfCards, height, width, 6);
    height += Flow(nullptr, halfOthers, height, width, 6);
    height += Flow(nullptr, quarterCards, height, width, 4);

    Image sheet(width, height);
    const Image bg = Image::LoadPng(dir + "/bg/bg0.png");
    // A background that failed to load has size 0, and a step of 0 would never end the loop.
    for (int y = 0; y < height; y += std::max(1, bg.Height())) {
        for (int x = 0; x < width; x += std::max(1, bg.Width())) sheet.Draw(bg, x, y);
    }
    int y = Flow(&sheet, cards, 0, width, 10);
    y += Flow(&sheet, others, y, width, 10);
    y += Flow(&sheet, halfCards, y, width, 6);
    y += Flow(&sheet, halfOthers, y, width, 6);
    Flow(&sheet, quarterCards, y, width, 4);
    return sheet.SavePng(outPath, true);
}
