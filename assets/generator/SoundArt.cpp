#include "SoundArt.h"

#include <cmath>
#include <random>

#include "Synth.h"

// Sections: 1. interface sounds  2. card sounds  3. foundation, win and music
namespace {

// A short bright tick of card stock hitting card stock.
Noise Snap(double start, float amp, unsigned seed, double centre = 2600) {
    Noise n;
    n.start = start;
    n.length = 0.035;
    n.amp = amp;
    n.attack = 0.0006;
    n.decay = 0.007;
    n.lowHz = 500;
    n.highHz = 9000;
    n.startHz = n.endHz = centre;
    n.resonance = 0.45f;
    n.seed = seed;
    return n;
}

// The soft body of a card slid across felt.
Noise Slide(double start, double length, float amp, unsigned seed, double fromHz, double toHz) {
    Noise n;
    n.start = start;
    n.length = length;
    n.amp = amp;
    n.attack = length * 0.35;
    n.decay = length * 0.4;
    n.lowHz = 300;
    n.highHz = 7000;
    n.startHz = fromHz;
    n.endHz = toHz;
    n.resonance = 0.35f;
    n.seed = seed;
    return n;
}

Wave Finished(Wave w, float peak) {
    w.Normalize(peak);
    w.FadeEnds();
    return w;
}

}  // namespace

std::vector<NamedSound> SoundArt::Effects() {
    std::vector<NamedSound> out;
    out.push_back({"Button", Button()});
    out.push_back({"Toggle", Toggle()});
    out.push_back({"OpenUI", Whoosh(true)});
    out.push_back({"CloseUI", Whoosh(false)});
    out.push_back({"CardError", CardError()});
    out.push_back({"Hint", Hint()});
    out.push_back({"OpenCard", OpenCard()});
    out.push_back({"NewDeal", NewDeal()});
    out.push_back({"Success", Success()});
    out.push_back({"Draw1", Draw(1)});
    out.push_back({"Draw3", Draw(3)});
    out.push_back({"Draw1Refill", Refill(1)});
    out.push_back({"Draw3Refill", Refill(3)});
    out.push_back({"Undo", Undo()});
    for (int i = 0; i < 8; ++i) out.push_back({"Foundation" + std::to_string(i), Foundation(i)});
    return out;
}

// --- 1. interface sounds ---------------------------------------------------------
Wave SoundArt::Button() {
    Wave w(0.12);
    Tone t;
    t.length = 0.11;
    t.freq = 1250;
    t.endFreq = 720;
    t.glideTime = 0.04;
    t.decay = 0.035;
    t.partials = {{1, 1, 1}, {2, 0.2f, 2}};
    Synth::AddTone(w, t);
    Synth::AddNoise(w, Snap(0, 0.25f, 11, 4000));
    return Finished(std::move(w), 0.55f);
}

Wave SoundArt::Toggle() {
    Wave w(0.16);
    Tone t;
    t.length = 0.07;
    t.decay = 0.025;
    t.partials = {{1, 1, 1}, {2, 0.25f, 2}};
    t.freq = 1480;
    Synth::AddTone(w, t);
    t.start = 0.055;
    t.freq = 1980;
    t.amp = 0.4f;
    t.length = 0.1;
    Synth::AddTone(w, t);
    return Finished(std::move(w), 0.5f);
}

// A soft airy swish with a small tone, rising when a screen opens and
// falling when it closes.
Wave SoundArt::Whoosh(bool opening) {
    Wave w(0.26);
    Noise n = Slide(0, 0.24, 0.6f, opening ? 21 : 22, opening ? 700 : 2600, opening ? 2600 : 700);
    n.resonance = 0.55f;
    Synth::AddNoise(w, n);
    Tone t;
    t.start = 0.02;
    t.length = 0.2;
    t.freq = opening ? 620 : 930;
    t.endFreq = opening ? 930 : 620;
    t.glideTime = 0.12;
    t.attack = 0.02;
    t.decay = 0.08;
    t.amp = 0.35f;
    t.partials = {{1, 1, 1}, {2, 0.15f, 1.5f}};
    Synth::AddTone(w, t);
    return Finished(std::move(w), 0.45f);
}

// Two soft low buzzes: a muted, rounded square-ish tone.
Wave SoundArt::CardError() {
    Wave w(0.34);
    for (int i = 0; i < 2; ++i) {
        Tone t;
        t.start = i * 0.15;
        t.length = 0.12;
        t.freq = i == 0 ? 165 : 147;
        t.attack = 0.006;
        t.decay = 0.09;
        t.release = 0.03;
        t.partials = {{1, 1, 1}, {2, 0.35f, 1.3f}, {3, 0.3f, 1.6f}, {5, 0.12f, 2}, {7, 0.05f, 2.5f}};
        Synth::AddTone(w, t);
    }
    return Finished(std::move(w), 0.6f);
}

Wave SoundArt::Hint() {
    Wave w(0.7);
    const double notes[2] = {Synth::NoteHz(88), Synth::NoteHz(95)};
    for (int i = 0; i < 2; ++i) {
        Tone t;
        t.start = i * 0.11;
        t.length = 0.55;
        t.freq = notes[i];
        t.decay = 0.22;
        t.release = 0.1;
        t.amp = i == 0 ? 0.4f : 0.5f;
        t.partials = Synth::Bell();
        Synth::AddTone(w, t);
    }
    Synth::Reverb(w, 0.25f, false);
    return Finished(std::move(w), 0.5f);
}

// --- 2. card sounds --------------------------------------------------------------
// A card flip takes 0.15 s: a swish as the card turns and a snap as it lands.
Wave SoundArt::OpenCard() {
    Wave w(0.17);
    Synth::AddNoise(w, Slide(0, 0.11, 0.5f, 31, 1400, 3400));
    Synth::AddNoise(w, Snap(0.1, 0.8f, 32, 2900));
    return Finished(std::move(w), 0.55f);
}

// The deal: about thirty quick snaps of cards landing, like a riffle.
Wave SoundArt::NewDeal() {
    Wave w(0.85);
    std::mt19937 rng(41);
    std::uniform_real_distribution<double> jitter(-0.004, 0.004);
    std::uniform_real_distribution<double> centre(1900, 3300);
    std::uniform_real_distribution<float> loud(0.55f, 1.0f);
    double t = 0.005;
    for (int i = 0; i < 30; ++i) {
        const float fadeOut = 1.0f - 0.35f * i / 30.0f;
        Synth::AddNoise(w, Snap(t, loud(rng) * fadeOut, 100 + i, centre(rng)));
        Synth::AddNoise(w, Slide(t, 0.03, 0.25f * fadeOut, 200 + i, 900, 1500));
        t += 0.0225 + jitter(rng);
    }
    return Finished(std::move(w), 0.6f);
}

// A card set down on a pile: a soft low knock with a light snap.
Wave SoundArt::Success() {
    Wave w(0.14);
    Tone knock;
    knock.length = 0.1;
    knock.freq = 240;
    knock.endFreq = 170;
    knock.glideTime = 0.05;
    knock.decay = 0.03;
    knock.amp = 0.55f;
    knock.partials = {{1, 1, 1}, {2.3f, 0.25f, 2}};
    Synth::AddTone(w, knock);
    Synth::AddNoise(w, Snap(0.002, 0.9f, 51, 2200));
    Noise body = Snap(0, 0.5f, 52, 700);
    body.decay = 0.02;
    Synth::AddNoise(w, body);
    return Finished(std::move(w), 0.6f);
}

// Cards slid off the stock; three draws follow the 0.1 s steps of the fan.
Wave SoundArt::Draw(int cards) {
    Wave w(0.18 + 0.1 * (cards - 1));
    for (int i = 0; i < cards; ++i) {
        const double t = i * 0.1;
        Synth::AddNoise(w, Slide(t, 0.13, 0.55f, 61 + i, 1200 + 150 * i, 2600 + 150 * i));
        Synth::AddNoise(w, Snap(t + 0.125, 0.45f, 71 + i, 2500));
    }
    return Finished(std::move(w), 0.5f);
}

// The waste turned back over: a long sweep and the returning cards' snaps.
Wave SoundArt::Refill(int snaps) {
    Wave w(0.5);
    Noise sweep = Slide(0, 0.42, 0.7f, 81, 2800, 650);
    sweep.resonance = 0.5f;
    Synth::AddNoise(w, sweep);
    for (int i = 0; i < snaps; ++i) Synth::AddNoise(w, Snap(0.2 + 0.1 * i, 0.5f, 91 + i, 2300 - 200 * i));
    return Finished(std::move(w), 0.5f);
}

// Undo: a reversed swish that stops short, then a small falling blip.
Wave SoundArt::Undo() {
    Wave w(0.3);
    Noise back = Slide(0, 0.16, 0.6f, 101, 3000, 1200);
    back.reverse = true;
    back.decay = 0.05;
    Synth::AddNoise(w, back);
    Tone blip;
    blip.start = 0.13;
    blip.length = 0.15;
    blip.freq = 880;
    blip.endFreq = 587;
    blip.glideTime = 0.06;
    blip.decay = 0.06;
    blip.amp = 0.35f;
    blip.partials = {{1, 1, 1}, {2, 0.2f, 2}};
    Synth::AddTone(w, blip);
    return Finished(std::move(w), 0.5f);
}

// --- 3. foundation, win and music -------------------------------------------------
// Step k of a rising major pentatonic from C6: each landing rings a little higher.
Wave SoundArt::Foundation(int step) {
    static const int kScale[8] = {84, 86, 88, 91, 93, 96, 98, 100};
    Wave w(0.75);
    Tone bell;
    bell.length = 0.72;
    bell.freq = Synth::NoteHz(kScale[step % 8]);
    bell.decay = 0.28;
    bell.release = 0.15;
    bell.partials = Synth::Bell();
    Synth::AddTone(w, bell);
    Tone under = bell;
    under.freq /= 2;
    under.amp = 0.22f;
    under.partials = {{1, 1, 1}};
    Synth::AddTone(w, under);
    Synth::AddNoise(w, Snap(0, 0.35f, 111 + step, 2400));
    Synth::Reverb(w, 0.22f, false);
    return Finished(std::move(w), 0.5f);
}

// A two-second rising arpeggio in C major ending on a warm held chord.
Wave SoundArt::Win() {
    Wave w(2.8);
    const int arpeggio[9] = {72, 76, 79, 84, 88, 91, 96, 91, 96};
    for (int i = 0; i < 9; ++i) {
        Tone t;
        t.start = i * 0.11;
        t.length = 0.9;
        t.freq = Synth::NoteHz(arpeggio[i]);
        t.decay = 0.3;
        t.release = 0.3;
        t.amp = 0.35f;
        t.partials = Synth::Bell();
        Synth::AddTone(w, t);
    }
    for (int note : {60, 64, 67, 72, 76}) {
        for (double detune : {0.997, 1.003}) {
            Tone pad;
            pad.start = 0.95;
            pad.length = 1.8;
            pad.freq = Synth::NoteHz(note) * detune;
            pad.attack = 0.08;
            pad.decay = 1.2;
            pad.release = 0.7;
            pad.amp = 0.09f;
            pad.partials = Synth::Pluck();
            Synth::AddTone(w, pad);
        }
    }
    std::mt19937 rng(121);
    std::uniform_int_distribution<int> sparkle(0, 4);
    const int high[5] = {96, 100, 103, 108, 107};
    for (int i = 0; i < 8; ++i) {
        Tone s;
        s.start = 1.0 + i * 0.13;
        s.length = 0.4;
        s.freq = Synth::NoteHz(high[sparkle(rng)]);
        s.decay = 0.1;
        s.amp = 0.08f;
        s.partials = {{1, 1, 1}};
        Synth::AddTone(w, s);
    }
    Synth::Reverb(w, 0.3f, false);
    return Finished(std::move(w), 0.7f);
}

// Four chords of 6 s (Cmaj9, Am9, Fmaj9, G6sus) as slow pads over a soft
// bass, with a gentle arpeggio in eighth notes at 80 beats a minute. Every
// note's tail folds back onto the start, so the loop has no seam.
Wave SoundArt::Music() {
    constexpr double kChord = 6.0, kEighth = 0.375;
    const int chords[4][5] = {{48, 64, 67, 71, 74}, {45, 64, 67, 72, 71}, {41, 64, 69, 72, 67}, {43, 62, 67, 72, 69}};
    const int arpeggioOrder[16] = {1, 2, 3, 4, 3, 2, 1, 2, 1, 3, 4, 3, 2, 4, 3, 2};
    const bool rest[16] = {false, false, false, true, false, false, false, true,
                           false, false, true, false, false, true, false, true};
    Wave w(4 * kChord);
    for (int c = 0; c < 4; ++c) {
        const double at = c * kChord;
        Tone bass;
        bass.start = at;
        bass.length = kChord + 0.8;
        bass.freq = Synth::NoteHz(chords[c][0] - 12);
        bass.attack = 0.4;
        bass.decay = 4.0;
        bass.release = 1.2;
        bass.amp = 0.28f;
        bass.partials = {{1, 1, 1}, {2, 0.25f, 1}};
        bass.wrap = true;
        Synth::AddTone(w, bass);
        for (int v = 1; v < 5; ++v) {
            for (double detune : {0.9985, 1.0015}) {
                Tone pad;
                pad.start = at;
                pad.length = kChord + 1.5;
                pad.freq = Synth::NoteHz(chords[c][v] - 12) * detune;
                pad.attack = 1.6;
                pad.decay = 0;
                pad.release = 2.0;
                pad.amp = 0.055f;
                pad.partials = {{1, 1, 1}, {2, 0.18f, 1}, {3, 0.05f, 1}};
                pad.wrap = true;
                Synth::AddTone(w, pad);
            }
        }
        for (int k = 0; k < 16; ++k) {
            if (rest[k]) continue;
            Tone note;
            note.start = at + k * kEighth;
            note.length = 1.2;
            note.freq = Synth::NoteHz(chords[c][arpeggioOrder[k]] + 12);
            note.attack = 0.006;
            note.decay = 0.45;
            note.release = 0.4;
            note.amp = 0.1f;
            note.partials = Synth::Pluck();
            note.wrap = true;
            Synth::AddTone(w, note);
        }
    }
    Synth::Reverb(w, 0.45f, true);
    w.Normalize(0.45f);
    return w;
}
