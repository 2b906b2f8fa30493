#pragma once
// Decides whether a submitted line really wins a shipped deal: the deal code
// comes from the server's own copy of the catalogues, the line is replayed
// with the rules model, and the score and move count are the replay's. The
// play time cannot be replayed; it is taken when it is plausible (at least
// MinSecondsPerMove for every counted move, at most MaxSeconds).

#include <string>
#include <vector>

#include "server/StorageRecords.h"
#include "server/WinSubmission.h"

class WinVerifier {
public:
    static constexpr double MinSecondsPerMove = 0.1;  // quicker than auto-complete's 0.15 s a move
    static constexpr int MaxSeconds = 24 * 3600;

    // Reads draw1.catalogue and draw3.catalogue from folder; false with *error when one is unreadable.
    bool Load(const std::string& folder, std::string* error);
    // The deal codes directly (tests).
    void SetDeals(std::vector<std::vector<int>> drawOne, std::vector<std::vector<int>> drawThree);

    bool HasDeal(int draw, int deal) const;
    int DealCount(int draw) const;
    // Empty with win filled when the submission is a real win of the deal; else the reason.
    std::string Verify(int draw, int deal, const WinSubmission& submission, VerifiedWin& win) const;

private:
    const std::vector<std::vector<int>>& Deals(int draw) const { return draw == 1 ? drawOne_ : drawThree_; }

    std::vector<std::vector<int>> drawOne_;
    std::vector<std::vector<int>> drawThree_;
};
