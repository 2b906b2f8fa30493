// A win sent to the game's server (POST /leaderboard/{draw}/{deal}): the
// body read strictly, then its line replayed on a shipped deal. The first
// byte picks draw one or three; the rest is the body. The reader's own JSON
// scanner must call JSON what nlohmann's parser does.

#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "server/SubmissionReader.h"
#include "server/WinVerifier.h"

namespace {
// The first deal of the shipped draw-one catalogue, for both draw modes.
const std::vector<int> Deal = {0,  51, 28, 5,  37, 15, 8,  21, 14, 11, 32, 29, 25, 31, 27, 2,  22, 3,
                               13, 18, 12, 7,  26, 43, 19, 39, 49, 45, 35, 30, 38, 47, 33, 46, 20, 6,
                               24, 40, 16, 44, 48, 50, 42, 23, 36, 4,  1,  41, 34, 17, 10, 9};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static WinVerifier verifier = [] {
        WinVerifier v;
        v.SetDeals({Deal}, {Deal});
        return v;
    }();
    WinSubmission submission;
    const std::string body = FuzzText(data + 1, size - 1);
    const std::string refused = SubmissionReader::Read(body, submission);
    // nlohmann's parser alone takes a NUL byte between tokens for the end of
    // the text; the scanner refuses it, as the grammar does.
    const bool json = nlohmann::json::accept(body), scanned = refused != "the body is not JSON";
    FuzzExpect(json || !scanned, "no JSON where the parser sees none");
    FuzzExpect(scanned || !json || body.find('\0') != std::string::npos, "JSON where the parser sees it");
    if (!refused.empty()) return 0;
    FuzzExpect(submission.lineText.size() == submission.line.size() * 16, "the line kept, 16 digits a move");
    FuzzExpect(submission.line.size() <= SubmissionReader::MaxLineMoves, "the line within its bound");
    VerifiedWin win;
    verifier.Verify(data[0] % 2 == 0 ? 1 : 3, 0, submission, win);
    return 0;
}
