#pragma once
// The solver's pseudo-random generator: xoshiro256** seeded through splitmix64.
// Small and fast, since every play-out decision draws from it; any uniform
// generator would do, and seeds are not fixed unless the maintainer asks.

#include <cstdint>

class SolverRandom {
public:
    explicit SolverRandom(std::uint64_t seed);

    std::uint32_t Next32() { return static_cast<std::uint32_t>(Next() >> 32); }
    // A uniform integer in [0, n) for n >= 1, without modulo bias.
    int Below(int n);

    // A seed that differs from run to run (time and the system's entropy source).
    static std::uint64_t FreshSeed();
    // A well-mixed seed for stream number `index` of a base seed, so that deal k
    // of a seeded generation gets the same generator whatever the worker count.
    static std::uint64_t Derive(std::uint64_t base, std::uint64_t index);

private:
    std::uint64_t Next();
    std::uint64_t s_[4];
};
