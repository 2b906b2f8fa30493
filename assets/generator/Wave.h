#pragma once
// A mono sound being synthesised, kept as floats and written as a
// 16-bit PCM mono WAV file at 44.1 kHz.

#include <string>
#include <vector>

class Wave {
public:
    static constexpr int kRate = 44100;

    explicit Wave(double seconds);

    int Length() const { return static_cast<int>(samples_.size()); }
    double Seconds() const { return static_cast<double>(samples_.size()) / kRate; }
    // Adds to sample i; with `wrap` an index past the end folds back to the
    // start, which makes seamless loops.
    void Add(int i, float value, bool wrap = false);
    float At(int i) const { return samples_[i]; }
    void Set(int i, float value) { samples_[i] = value; }
    // Scales so the loudest sample has magnitude `peak`.
    void Normalize(float peak);
    // Short fades at both ends so a sound never starts or stops with a click.
    void FadeEnds(double seconds = 0.003);

    bool SaveWav(const std::string& path) const;

private:
    std::vector<float> samples_;
};
