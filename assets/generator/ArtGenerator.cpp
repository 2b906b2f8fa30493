#include "ArtGenerator.h"

#include <cstdio>
#include <string>

#include "CardBackArt.h"
#include "CardFaceArt.h"
#include "EffectArt.h"
#include "FontLibrary.h"
#include "ResourceWriter.h"
#include "SoundArt.h"
#include "TableArt.h"
#include "UiArt.h"

namespace {

void WriteCards(ResourceWriter& out, FontLibrary& fonts) {
    CardFaceArt faces(fonts);
    for (int id = 0; id < 52; ++id) out.Save("cf/cardface0/" + std::to_string(id) + ".png", faces.Draw(id));
}

void WriteTable(ResourceWriter& out, FontLibrary& fonts) {
    out.Save("cb/cardback0.png", CardBackArt::Draw());
    out.Save("bg/bg0.png", TableArt::Background(1080, 2340), true);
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

}  // namespace

bool ArtGenerator::Run(const std::string& outDir, const std::string& fontDir) {
    FontLibrary fonts(fontDir);
    if (!fonts.Ready()) {
        std::fprintf(stderr, "solitaire-assets: the font library did not start\n");
        return false;
    }
    ResourceWriter out(outDir);
    WriteCards(out, fonts);
    WriteTable(out, fonts);
    WriteEffects(out);
    WriteInterface(out);
    WriteSounds(out);
    const bool manifests = out.WriteManifests();
    for (const std::string& f : out.Failures()) std::fprintf(stderr, "solitaire-assets: could not write %s\n", f.c_str());
    if (!manifests) std::fprintf(stderr, "solitaire-assets: could not write the manifests\n");
    return manifests && out.Failures().empty();
}
