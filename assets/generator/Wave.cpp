/*
 * Keeps a mono sound as floats and can mix into it, scale it, fade its ends and write it as a
 * 16-bit WAV file. Sums may pass 1 while mixing, but saving clips to -1..1, so scaling to a peak
 * belongs after the last addition and before saving.
 */
#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

Wave::Wave(double seconds) : samples_(static_cast<size_t>(std::max(0.0, seconds) * kRate), 0.0f) {}

void Wave::Add(int i, float value, bool wrap) {
    const int n = Length();
    if (n == 0) return;
    // The remainder of a negative number is negative in C++, hence the second step: -1 with n =
    // 100 becomes 99.
    if (wrap) i = ((i % n) + n) % n;
    if (i >= 0 && i < n) samples_[i] += value;
}

void Wave::Normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // Silence has no peak to scale by, so it is left as it is.
    if (loudest <= 0) return;
    const float k = peak / loudest;
    for (float& s : samples_) s *= k;
}

void Wave::FadeEnds(double seconds) {
    // At most half the sound, so the two fades never overlap.
    const int n = std::min(Length() / 2, static_cast<int>(seconds * kRate));
    for (int i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / n;
        samples_[i] *= k;
        samples_[Length() - 1 - i] *= k;
    }
}

// RIFF/WAVE: "fmt " chunk of 16 bytes (PCM 1, mono, 44100 Hz, 16 bits) then "data".
bool Wave::SaveWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // The size counts everything after this field: 4 bytes for "WAVE", 24 for the format chunk and
    // 8 for the data header.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples_) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return out.good();
}
