#pragma once
// Picks a deal number in a catalogue (entries sorted by WinRate ascending).
//
// Near a win-rate target W the candidates are the deals from the first one
// with WinRate >= W - 10 up to (not including) the first one with WinRate
// >= W + 10; when no deal reaches W + 10, only the first candidate. When no
// deal reaches W - 10 the last (easiest) deal is taken.

#include <optional>
#include <random>

#include "model/CompactCatalogue.h"

class DealPicker {
public:
    // Nothing when the catalogue is empty.
    static std::optional<int> NearTarget(const CompactCatalogue& catalogue, int winRateTarget, std::mt19937& random);
    static std::optional<int> Uniform(const CompactCatalogue& catalogue, std::mt19937& random);
    // The candidates [first, end) near a target; first == end only for an empty catalogue.
    static std::pair<int, int> Candidates(const CompactCatalogue& catalogue, int winRateTarget);
};
