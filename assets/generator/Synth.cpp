/*
 * Mixes enveloped tones and filtered noise into a Wave, and can run the finished mix through a
 * reverb. AddTone and AddNoise only add to the samples already there, so sounds are layered by
 * calling them repeatedly in any order. Reverb rewrites the whole buffer, so it belongs after the
 * layers it should colour. Times in seconds become sample indexes through Wave::kRate, and nothing
 * here limits the level, so a sum may exceed 1.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "Biquad.h"

namespace {

// Sine by table lookup with linear interpolation (error below 1e-7), several
// times faster than std::sin for the millions of samples of the music.
class SineTable {
public:
    SineTable() {
        // The loop includes kSize itself: the extra entry lets the interpolation read i + 1 when i
        // is 4095.
        for (int i = 0; i <= kSize; ++i) values_[i] = std::sin(2 * M_PI * i / kSize);
    }
    // `cycles` is the phase in turns (any value; only its fraction matters).
    double operator()(double cycles) const {
        // Subtracting the floor also handles negative phases: -0.25 turns becomes 0.75, which is
        // position 3072.
        const double pos = (cycles - std::floor(cycles)) * kSize;
        const int i = static_cast<int>(pos);
        return values_[i] + (values_[i + 1] - values_[i]) * (pos - i);
    }

private:
    static constexpr int kSize = 4096;
    double values_[kSize + 1];
};

const SineTable& Sine() {
    static const SineTable kTable;
    return kTable;
}

}  // namespace

namespace Synth {

std::vector<Partial> Bell() { return {{1, 1, 1}, {2.0f, 0.32f, 1.6f}, {3.01f, 0.12f, 2.4f}, {4.17f, 0.06f, 3.2f}}; }

std::vector<Partial> Pluck() { return {{1, 1, 1}, {2, 0.45f, 1.8f}, {3, 0.18f, 2.6f}, {4, 0.08f, 3.5f}}; }

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Each partial decays exponentially once the attack is over; the decay is
// applied as a per-sample factor.
void AddTone(Wave& wave, const Tone& tone) {
    std::vector<Partial> partials = tone.partials;
    if (partials.empty()) partials = {{1, 1, 1}};
    const int first = static_cast<int>(tone.start * Wave::kRate);
    const int count = static_cast<int>(tone.length * Wave::kRate);
    std::vector<double> phase(partials.size(), 0.0), env(partials.size(), 1.0), fade(partials.size(), 1.0);
    for (size_t p = 0; p < partials.size(); ++p) {
        // After tone.decay seconds of fading, a partial with decayRate 1 is down to about 0.37 and
        // one with decayRate 2 to about 0.14.
        if (tone.decay > 0) fade[p] = std::exp(-partials[p].decayRate / (tone.decay * Wave::kRate));
    }
    const SineTable& sine = Sine();
    for (int i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / Wave::kRate;
        double freq = tone.freq;
        // The glide is even in pitch, not in Hz: from 400 to 800 Hz it passes about 566 Hz
        // halfway. After glideTime the frequency stays at endFreq.
        if (tone.endFreq > 0) freq *= std::pow(tone.endFreq / tone.freq, std::min(1.0, time / tone.glideTime));
        const double rise = tone.attack > 0 ? std::min(1.0, time / tone.attack) : 1.0;
        const double fall = tone.release > 0 ? std::clamp((tone.length - time) / tone.release, 0.0, 1.0) : 1.0;
        const bool decaying = time > tone.attack;
        double v = 0;
        for (size_t p = 0; p < partials.size(); ++p) {
            // The phase is accumulated step by step because freq can change between samples;
            // computing it as freq times time would make the wave jump during a glide.
            phase[p] += freq * partials[p].ratio / Wave::kRate;
            v += sine(phase[p]) * partials[p].amp * env[p];
            if (decaying) env[p] *= fade[p];
        }
        wave.Add(first + i, static_cast<float>(v * rise * fall * tone.amp), tone.wrap);
    }
}

// Noise through a state-variable band-pass whose centre can glide, so one
// routine gives snaps (short, fixed) and whooshes (long, swept).
void AddNoise(Wave& wave, const Noise& n) {
    std::mt19937 rng(n.seed);
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    Biquad cutLow = Biquad::HighPass(n.lowHz);
    Biquad cutHigh = Biquad::LowPass(n.highHz);
    const int first = static_cast<int>(n.start * Wave::kRate);
    const int count = static_cast<int>(n.length * Wave::kRate);
    // The clamp keeps some damping at the highest resonance: 0.7 gives 0.6, and anything from 0.98
    // up gives 0.04.
    const double damping = 2.0 * (1.0 - std::clamp(n.resonance, 0.0f, 0.98f));
    double low = 0, band = 0;
    for (int i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / Wave::kRate;
        const double u = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
        // A geometric sweep, so both ends must be above zero: 500 to 2000 Hz passes 1000 Hz
        // halfway.
        const double centre = n.startHz * std::pow(n.endHz / n.startHz, u);
        // Capping the centre at a sixth of the sample rate keeps f at 1 or below, since 2 * sin(pi
        // / 6) is 1.
        const double f = 2 * std::sin(M_PI * std::min(centre, Wave::kRate / 6.0) / Wave::kRate);
        const double x = cutHigh.Process(cutLow.Process(white(rng)));
        low += f * band;
        const double high = x - low - damping * band;
        band += f * high;
        const double left = n.length - time;
        // In reverse the exponential is measured from the end, so it climbs to 1 there; the 3 ms
        // ramp keeps the start from clicking.
        const double env = n.reverse ? std::exp(-left / n.decay) * std::min(1.0, time / 0.003)
                                     : std::min(1.0, time / std::max(n.attack, 1e-4)) *
                                           std::exp(-std::max(0.0, time - n.attack) / n.decay);
        const double fade = std::clamp(left / 0.003, 0.0, 1.0);
        wave.Add(first + i, static_cast<float>(band * env * fade * n.amp));
    }
}

// Four damped comb filters in parallel and two all-passes in series.
void Reverb(Wave& wave, float wet, bool loop) {
    const int n = wave.Length();
    std::vector<float> dry(n);
    for (int i = 0; i < n; ++i) dry[i] = wave.At(i);
    // The unequal lengths keep the echoes of the four combs from falling together.
    const int combLength[4] = {1557, 1617, 1491, 1422};
    const int allLength[2] = {225, 556};
    std::vector<std::vector<float>> combs, alls;
    for (int len : combLength) combs.emplace_back(len, 0.0f);
    for (int len : allLength) alls.emplace_back(len, 0.0f);
    std::vector<float> store(4, 0.0f);
    std::vector<size_t> ci(4, 0), ai(2, 0);
    // For a loop, the first pass only fills the delay lines, so the second starts with the tail of
    // the end already ringing.
    const int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < n; ++i) {
            float sum = 0;
            for (int c = 0; c < 4; ++c) {
                const float out = combs[c][ci[c]];
                // A one-pole low-pass in the feedback path makes high frequencies die sooner. Its
                // weights add up to 1, so the 0.8 below sets the overall decay.
                store[c] = out * 0.75f + store[c] * 0.25f;
                combs[c][ci[c]] = dry[i] + store[c] * 0.8f;
                ci[c] = (ci[c] + 1) % combs[c].size();
                sum += out;
            }
            float y = sum * 0.25f;
            for (int a = 0; a < 2; ++a) {
                const float buffered = alls[a][ai[a]];
                // The line must store the incoming y before y is replaced by this stage's output.
                alls[a][ai[a]] = y + buffered * 0.5f;
                ai[a] = (ai[a] + 1) % alls[a].size();
                y = buffered - y * 0.5f;
            }
            if (pass == passes - 1) wave.Set(i, dry[i] + y * wet);
        }
    }
}

}  // namespace Synth
