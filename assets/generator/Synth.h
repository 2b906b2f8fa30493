#pragma once
// Building blocks of the synthesised sounds: enveloped tones made of
// partials, filtered noise bursts and sweeps, and a small room reverb.

#include <vector>

#include "Wave.h"

// One partial of a tone: frequency ratio to the fundamental, amplitude, and
// how much faster than the fundamental it dies away.
struct Partial {
    float ratio = 1;
    float amp = 1;
    float decayRate = 1;
};

struct Tone {
    double start = 0;      // seconds
    double length = 0.5;   // seconds, including the release
    double freq = 440;     // Hz at the start
    double endFreq = 0;    // Hz at the end of `glideTime` (0: no glide)
    double glideTime = 0.05;
    float amp = 0.5;
    double attack = 0.004;  // linear rise, seconds
    double decay = 0.3;     // exponential decay time constant, seconds (0: none)
    double release = 0.01;  // linear fall at the end, seconds
    std::vector<Partial> partials;  // empty: a pure sine
    bool wrap = false;  // fold the tail past the end back to the start (loops)
};

struct Noise {
    double start = 0;
    double length = 0.1;
    float amp = 0.5;
    double attack = 0.001;
    double decay = 0.03;
    double lowHz = 400;      // the noise is first limited to lowHz..highHz,
    double highHz = 4000;    // then band-passed around a centre that glides
    double startHz = 2000;   // from startHz to endHz over the length
    double endHz = 2000;
    float resonance = 0.7f;  // 0..1, higher is narrower
    unsigned seed = 1;
    bool reverse = false;  // swells towards the end and stops (a reversed burst)
};

namespace Synth {

// Partials of a soft bell and of a warm electric-piano-like pluck.
std::vector<Partial> Bell();
std::vector<Partial> Pluck();

void AddTone(Wave& wave, const Tone& tone);
void AddNoise(Wave& wave, const Noise& noise);
// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(int midi);
// A light room reverb mixed in at `wet`; with `loop` the sound is treated as
// endlessly repeating so the loop point stays seamless.
void Reverb(Wave& wave, float wet, bool loop);

}  // namespace Synth
