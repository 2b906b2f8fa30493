// The resources made at build time: the manifests name every file the game
// asks for, each file loads with the size and format the game expects, and
// the card faces really show their own card.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kRoot = SOLITAIRE_RESOURCES_DIR;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture as RGBA bytes, or null when it does not load.
Surface LoadRgba(const std::string& relative) {
    // The file may come in another pixel format. Converting to RGBA32 puts the bytes in the order
    // red, green, blue, alpha whatever the machine's byte order, which At depends on. The
    // conversion makes a new surface, and the loaded one is freed on return.
    Surface loaded(IMG_Load((kRoot + "/" + relative).c_str()));
    if (!loaded) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct Pixel {
    uint8_t r, g, b, a;
};

// Rows are pitch bytes apart, which can be more than w * 4. With a pitch of 1120, the pixel at x
// 2, y 1 starts at byte 1120 + 8 = 1128. Nothing checks the coordinates, so they must lie inside
// the picture.
Pixel At(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

void ForEachPixel(const SDL_Surface* s, const std::function<void(const Pixel&)>& visit) {
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) visit(At(s, x, y));
    }
}

// A file that cannot be opened gives an empty list, the same as an empty file, so callers check
// for that.
std::vector<std::string> ReadLines(const std::string& relative) {
    std::ifstream in(kRoot + "/" + relative);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& s, const std::string& start) { return s.rfind(start, 0) == 0; }

// The pixel size each kind of picture must have; {0, 0} for a kind with no fixed size.
struct ExpectedSize {
    int w, h;
};

ExpectedSize SizeFor(const std::string& path) {
    struct Rule {
        const char* prefix;
        ExpectedSize size;
    };
    static const Rule kRules[] = {
        {"cf/", {280, 400}},           {"cb/", {280, 400}},          {"bg/", {1080, 2340}},
        {"table/slot_", {280, 400}},   {"table/stock_", {280, 400}}, {"table/glow", {340, 460}},
        {"table/shadow", {328, 448}},  {"fx/particle_", {64, 64}},   {"fx/spark", {64, 64}},
        {"fx/score_label", {180, 72}}, {"ui/icon_", {96, 96}},       {"ui/button", {256, 112}},
        {"ui/panel", {192, 192}},
    };
    // The first matching prefix wins. No prefix in the table starts another, so their order does
    // not matter now; a narrower rule added later must stand before the wider one.
    for (const Rule& r : kRules) {
        if (StartsWith(path, r.prefix)) return r.size;
    }
    return {0, 0};
}

// The fields of a WAV header this game's sounds must have.
struct WavInfo {
    bool riff = false;
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0, dataBytes = 0;
};

// Reads n bytes, lowest first, by starting at the last: 44 AC 00 00 in hex gives 0xAC44, which is
// 44100. n may be at most 4, or the top bytes are shifted out.
uint32_t Le(const unsigned char* p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Expects the plain 44-byte layout: RIFF at 0, WAVE and fmt side by side from 8, and data at 36. A
// file with another chunk before its samples leaves riff false, and one shorter than 44 bytes
// returns the defaults, with riff false and zeros.
WavInfo ReadWavHeader(const std::string& relative) {
    std::ifstream in(kRoot + "/" + relative, std::ios::binary);
    std::vector<unsigned char> head(44, 0);
    in.read(reinterpret_cast<char*>(head.data()), 44);
    WavInfo info;
    if (in.gcount() < 44) return info;
    const std::string tag(head.begin(), head.begin() + 4), wave(head.begin() + 8, head.begin() + 16);
    const std::string data(head.begin() + 36, head.begin() + 40);
    info.riff = tag == "RIFF" && wave == "WAVEfmt " && data == "data";
    info.format = static_cast<uint16_t>(Le(&head[20], 2));
    info.channels = static_cast<uint16_t>(Le(&head[22], 2));
    info.rate = Le(&head[24], 4);
    info.bits = static_cast<uint16_t>(Le(&head[34], 2));
    info.dataBytes = Le(&head[40], 4);
    return info;
}

class GeneratedResourcesTest : public ::testing::Test {
protected:
    // files_ keeps the manifest's order for the loops, and listed_ answers lookups. The assertion
    // stops a test before its body, since a loop over an empty list would pass without checking
    // anything.
    void SetUp() override {
        files_ = ReadLines("manifest.txt");
        listed_ = std::set<std::string>(files_.begin(), files_.end());
        ASSERT_FALSE(files_.empty()) << "no manifest.txt in " << kRoot;
    }

    std::vector<std::string> files_;
    std::set<std::string> listed_;
};

TEST_F(GeneratedResourcesTest, ManifestNamesEveryPictureAndSoundTheGameAsksFor) {
    std::vector<std::string> wanted = {"cb/cardback0.png",       "bg/bg0.png",           "table/slot_pile.png",
                                       "table/slot_foundation.png", "table/stock_empty.png", "table/stock_block.png",
                                       "table/glow.png",         "table/shadow.png",     "fx/score_label.png",
                                       "fx/spark.png",           "ui/button.png",        "ui/panel.png"};
    for (int id = 0; id < 52; ++id) wanted.push_back("cf/cardface0/" + std::to_string(id) + ".png");
    for (int suit = 0; suit < 4; ++suit) wanted.push_back("fx/particle_" + std::to_string(suit) + ".png");
    for (const char* icon : {"undo", "hint", "newgame", "replay", "autocomplete", "howtowin", "mode", "pause", "play",
                             "stop", "close", "back", "settings", "stats", "daily", "themes", "trophy", "check"}) {
        wanted.push_back(std::string("ui/icon_") + icon + ".png");
    }
    for (const char* sound : {"Button", "Toggle", "OpenUI", "CloseUI", "CardError", "Hint", "OpenCard", "NewDeal",
                              "Success", "Draw1", "Draw3", "Draw1Refill", "Draw3Refill", "Undo", "Foundation0", "Win"}) {
        wanted.push_back(std::string("sound/") + sound + ".wav");
    }
    // Only the names are checked here; the tests that walk the manifest open the files. EXPECT
    // lets one run report each missing name.
    for (const std::string& w : wanted) EXPECT_TRUE(listed_.count(w)) << w << " is not in the manifest";
}

TEST_F(GeneratedResourcesTest, EveryPictureLoadsWithItsExpectedSize) {
    for (const std::string& f : files_) {
        if (!EndsWith(f, ".png")) continue;
        Surface s = LoadRgba(f);
        ASSERT_TRUE(s) << f << ": " << IMG_GetError();
        const ExpectedSize want = SizeFor(f);
        // Pictures without a rule must still load; only their size is left open.
        if (want.w == 0) continue;
        EXPECT_EQ(s->w, want.w) << f;
        EXPECT_EQ(s->h, want.h) << f;
    }
}

TEST_F(GeneratedResourcesTest, EverySoundIsShortMonoSixteenBitPcm) {
    int sounds = 0;
    for (const std::string& f : files_) {
        if (!EndsWith(f, ".wav")) continue;
        ++sounds;
        const WavInfo w = ReadWavHeader(f);
        EXPECT_TRUE(w.riff) << f;
        EXPECT_EQ(w.format, 1) << f;
        EXPECT_EQ(w.channels, 1) << f;
        EXPECT_EQ(w.rate, 44100u) << f;
        EXPECT_EQ(w.bits, 16) << f;
        // One channel of 16-bit samples takes 2 bytes a sample, so 88200 bytes of data are 88200 /
        // 2 / 44100 = 1 second.
        const double seconds = w.dataBytes / 2.0 / 44100.0;
        EXPECT_GT(seconds, 0.05) << f;
        EXPECT_LT(seconds, f == "sound/Music.wav" ? 40.0 : 3.0) << f;
    }
    EXPECT_GT(sounds, 0);
}

TEST_F(GeneratedResourcesTest, SoundManifestListsTheSoundFilesThatExist) {
    const std::vector<std::string> sounds = ReadLines("sound/manifest.txt");
    ASSERT_FALSE(sounds.empty());
    // Names in this list are relative to the sound folder, so the folder is added before looking
    // in the main manifest.
    for (const std::string& s : sounds) {
        EXPECT_TRUE(listed_.count("sound/" + s)) << s;
        EXPECT_TRUE(std::ifstream(kRoot + "/sound/" + s).good()) << s;
    }
}

// Suits 2 and 3 (hearts, diamonds) print in red, suits 0 and 1 never do.
TEST_F(GeneratedResourcesTest, CardFacesShowTheirSuitColourAndDifferFromEachOther) {
    std::set<std::vector<uint8_t>> seen;
    for (int id = 0; id < 52; ++id) {
        const std::string path = "cf/cardface0/" + std::to_string(id) + ".png";
        Surface s = LoadRgba(path);
        ASSERT_TRUE(s) << path;
        int red = 0;
        ForEachPixel(s.get(), [&](const Pixel& p) {
            // Counts strong red ink: 200, 30, 40 passes, while black fails on red and white fails
            // on green. The alpha limit keeps faint edge pixels out.
            if (p.a > 200 && p.r > 150 && p.g < 90 && p.b < 110) ++red;
        });
        // The suit is the id modulo 4: card 6 gives 2 and is red, card 5 gives 1 and is not.
        const bool redSuit = id % 4 >= 2;
        if (redSuit) {
            EXPECT_GT(red, 500) << "card " << id << " should show red ink";
        } else {
            EXPECT_EQ(red, 0) << "card " << id << " should show no red ink";
        }
        EXPECT_EQ(At(s.get(), 0, 0).a, 0) << "card " << id << " has rounded, transparent corners";
        EXPECT_EQ(At(s.get(), s->w / 2, 8).a, 255) << "card " << id << " is opaque inside";
        const auto* bytes = static_cast<const uint8_t*>(s->pixels);
        // insert gives false in second when the same bytes are already in the set, so two cards
        // count as alike only if their pixel data is identical.
        EXPECT_TRUE(seen.insert(std::vector<uint8_t>(bytes, bytes + s->pitch * s->h)).second)
            << "card " << id << " looks the same as an earlier card";
    }
}

TEST_F(GeneratedResourcesTest, BackgroundIsOpaqueAndIconsAreWhiteForTinting) {
    Surface bg = LoadRgba("bg/bg0.png");
    ASSERT_TRUE(bg);
    int seeThrough = 0;
    ForEachPixel(bg.get(), [&](const Pixel& p) { seeThrough += p.a != 255; });
    EXPECT_EQ(seeThrough, 0);

    for (const std::string& f : files_) {
        if (!StartsWith(f, "ui/icon_")) continue;
        Surface icon = LoadRgba(f);
        ASSERT_TRUE(icon) << f;
        int coloured = 0, covered = 0;
        ForEachPixel(icon.get(), [&](const Pixel& p) {
            // The colour of a fully transparent pixel is not seen, so it counts neither way. For
            // the others the lowest channel decides: 255, 252, 240 is coloured because 240 is
            // below 250.
            if (p.a == 0) return;
            ++covered;
            coloured += std::min({p.r, p.g, p.b}) < 250;
        });
        EXPECT_EQ(coloured, 0) << f;
        // More than a twentieth of the icon must be covered: 9216 / 20 is 460 in whole numbers, so
        // 461 pixels pass.
        EXPECT_GT(covered, 96 * 96 / 20) << f << " is nearly empty";
    }
}

}  // namespace
