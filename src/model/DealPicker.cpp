/*
 * Chooses a deal number at random, from the entries around a win rate or from the whole catalogue.
 * The ascending order lets one forward scan find both ends of the window.
 */
#include "model/DealPicker.h"

std::pair<int, int> DealPicker::Candidates(const CompactCatalogue& catalogue, int w) {
    int n = static_cast<int>(catalogue.size());
    int lower = -1;
    for (int i = 0; i < n; ++i) {
        int rate = catalogue.WinRate(static_cast<size_t>(i));
        if (lower < 0 && rate >= w - 10) lower = i;
        // Rates 20, 35, 42, 60 with w = 40 give {1, 3}. If one entry is the first past both
        // bounds, lower equals i and the range is widened to that single deal.
        if (rate >= w + 10) return lower < i ? std::pair{lower, i} : std::pair{lower, lower + 1};
    }
    if (lower < 0) return n > 0 ? std::pair{n - 1, n} : std::pair{0, 0};
    return {lower, lower + 1};
}

std::optional<int> DealPicker::NearTarget(const CompactCatalogue& catalogue, int w, std::mt19937& random) {
    auto [first, end] = Candidates(catalogue, w);
    if (first >= end) return std::nullopt;
    return std::uniform_int_distribution<int>(first, end - 1)(random);
}

std::optional<int> DealPicker::Uniform(const CompactCatalogue& catalogue, std::mt19937& random) {
    if (catalogue.empty()) return std::nullopt;
    return std::uniform_int_distribution<int>(0, static_cast<int>(catalogue.size()) - 1)(random);
}
