#include "ArtGenerator.h"

#include <SDL_image.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CardBackArt.h"
#include "CardFaceArt.h"
#include "EffectArt.h"
#include "FontLibrary.h"
#include "ResourceWriter.h"
#include "SoundArt.h"
#include "TableArt.h"
#include "UiArt.h"

namespace {

// Card-face sets: 0 two colours (the default), 1 four colours. Each set is
// drawn by two threads, one taking the even cards and one the odd.
void WriteCards(ResourceWriter& out, FontLibrary& fonts, std::vector<std::thread>& workers) {
    for (int set = 0; set < 2; ++set) {
        auto faces = std::make_shared<const CardFaceArt>(fonts, set == 1);
        const std::string dir = "cf/cardface" + std::to_string(set) + "/";
        for (int first = 0; first < 2; ++first) {
            workers.emplace_back([&out, faces, dir, first] {
                for (int id = first; id < 52; id += 2) out.Save(dir + std::to_string(id) + ".png", faces->Draw(id));
            });
        }
    }
    for (int n = 0; n < CardBackArt::kBacks; ++n) out.Save("cb/cardback" + std::to_string(n) + ".png", CardBackArt::Draw(n));
}

void WriteTable(ResourceWriter& out, FontLibrary& fonts) {
    TableArt table(fonts);
    out.Save("table/slot_pile.png", table.PileSlot());
    out.Save("table/slot_foundation.png", table.FoundationSlot());
    out.Save("table/stock_empty.png", TableArt::StockEmpty());
    out.Save("table/stock_block.png", TableArt::StockBlock());
    out.Save("table/glow.png", TableArt::Glow());
    out.Save("table/shadow.png", TableArt::Shadow());
}

void WriteEffects(ResourceWriter& out) {
    out.Save("fx/score_label.png", EffectArt::ScoreLabel());
    for (int suit = 0; suit < 4; ++suit) out.Save("fx/particle_" + std::to_string(suit) + ".png", EffectArt::Particle(suit));
    out.Save("fx/spark.png", EffectArt::Spark());
}

void WriteInterface(ResourceWriter& out) {
    out.Save("ui/button.png", UiArt::Button());
    out.Save("ui/panel.png", UiArt::Panel());
    out.Save("ui/toggle_track.png", UiArt::ToggleTrack());
    out.Save("ui/toggle_knob.png", UiArt::ToggleKnob());
    out.Save("ui/disc.png", UiArt::Disc());
    for (const std::string& name : UiArt::IconNames()) out.Save("ui/icon_" + name + ".png", UiArt::Icon(name));
}

void WriteSounds(ResourceWriter& out) {
    for (const NamedSound& s : SoundArt::Effects()) out.Save("sound/" + s.name + ".wav", s.wave);
    out.Save("sound/Win.wav", SoundArt::Win());
    out.Save("sound/Music.wav", SoundArt::Music());
}

// Keeps the PNG codec loaded while files are written from several threads.
class PngCodec {
public:
    PngCodec() : ready_((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0) {}
    ~PngCodec() { IMG_Quit(); }
    PngCodec(const PngCodec&) = delete;
    PngCodec& operator=(const PngCodec&) = delete;
    bool Ready() const { return ready_; }

private:
    bool ready_;
};

}  // namespace

bool ArtGenerator::Run(const std::string& outDir, const std::string& fontDir) {
    FontLibrary fonts(fontDir);
    if (!fonts.Ready()) {
        std::fprintf(stderr, "solitaire-assets: the font library did not start\n");
        return false;
    }
    const PngCodec png;
    if (!png.Ready()) {
        std::fprintf(stderr, "solitaire-assets: the PNG codec did not load\n");
        return false;
    }
    ResourceWriter out(outDir);
    // The felts, the sounds and the card faces (whose glyphs are rendered
    // first) are made on their own threads while the rest is drawn; fonts are
    // only used from this thread.
    std::vector<std::thread> workers;
    for (int n = 0; n < TableArt::kBackgrounds; ++n) {
        workers.emplace_back([&out, n] {
            out.Save("bg/bg" + std::to_string(n) + ".png", TableArt::Background(n, 1080, 2340), true);
            // A fifth of the size for the themes screen's buttons, so it never decodes whole felts.
            out.Save("icons/bg" + std::to_string(n) + ".png", TableArt::Background(n, 216, 468), true);
        });
    }
    workers.emplace_back([&out] { WriteSounds(out); });
    WriteCards(out, fonts, workers);
    WriteTable(out, fonts);
    WriteEffects(out);
    WriteInterface(out);
    for (std::thread& w : workers) w.join();
    for (const std::string& f : out.Failures()) std::fprintf(stderr, "solitaire-assets: could not write %s\n", f.c_str());
    for (const std::string& f : fonts.Missing()) std::fprintf(stderr, "solitaire-assets: cannot open font %s\n", f.c_str());
    if (!out.Failures().empty() || !fonts.Missing().empty()) return false;
    if (!out.WriteManifests()) {
        std::fprintf(stderr, "solitaire-assets: could not write the manifests\n");
        return false;
    }
    return true;
}
