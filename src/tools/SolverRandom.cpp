/*
 * Turns one 64-bit seed into four words of state and draws numbers from them, each draw moving the
 * state on, so equal seeds give equal sequences.
 */
#include "tools/SolverRandom.h"

#include <chrono>
#include <random>

namespace {
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

SolverRandom::SolverRandom(std::uint64_t seed) {
    // SplitMix advances the local copy of seed on each call and maps different states to different
    // outputs, so the four words differ and can't all be zero, a state Next would never leave.
    for (auto& word : s_) word = SplitMix(seed);
}

std::uint64_t SolverRandom::Next() {
    const std::uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = RotateLeft(s_[3], 45);
    return result;
}

// Lemire's multiply-and-shift with rejection of the few biased low values.
int SolverRandom::Below(int n) {
    const auto range = static_cast<std::uint32_t>(n);
    std::uint64_t product = std::uint64_t{Next32()} * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        // This is 2^32 mod n, for n = 6 the value 4; drawing again while low is below it leaves
        // each result equally many products. The outer test skips the division for most draws when
        // n is small.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t{Next32()} * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(product >> 32);
}

std::uint64_t SolverRandom::FreshSeed() {
    std::random_device device;
    std::uint64_t seed = (std::uint64_t{device()} << 32) ^ device();
    seed ^= static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return SplitMix(seed);
}

std::uint64_t SolverRandom::Derive(std::uint64_t base, std::uint64_t index) {
    std::uint64_t state = base ^ (index * 0xD1B54A32D192ED03ull);
    // The first output is dropped; the call is there to advance state.
    SplitMix(state);
    return SplitMix(state);
}
