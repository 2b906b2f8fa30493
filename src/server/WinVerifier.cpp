/*
 * Turns a submission into a win record by replaying its line on the deal code held here for that
 * draw and deal. The codes must be in place first, through Load or SetDeals; until then DealCount
 * gives 0 and Verify refuses every deal. Verify goes from lookup to replay to play time to claims,
 * returns the first reason for refusal, and otherwise fills win with the replay's figures.
 */
#include "server/WinVerifier.h"

#include "model/CatalogueFile.h"
#include "model/LineReplay.h"
#include "model/ScoreRules.h"

namespace {
constexpr int VegasMode = 3;

bool ReadCodes(const std::string& path, std::vector<std::vector<int>>& codes, std::string* error) {
    GamePlayLvDatas catalogue;
    if (!CatalogueFile::ReadFile(path, catalogue, error)) return false;
    codes.clear();
    for (auto& entry : catalogue.data) codes.push_back(std::move(entry.DeskCode));
    return true;
}

std::string Differs(const char* what, int claimed, int actual) {
    return std::string("the claimed ") + what + " " + std::to_string(claimed) + " differs from the line's " +
           std::to_string(actual);
}
}  // namespace

bool WinVerifier::Load(const std::string& folder, std::string* error) {
    return ReadCodes(folder + "/draw1.catalogue", drawOne_, error) &&
           ReadCodes(folder + "/draw3.catalogue", drawThree_, error);
}

void WinVerifier::SetDeals(std::vector<std::vector<int>> drawOne, std::vector<std::vector<int>> drawThree) {
    drawOne_ = std::move(drawOne);
    drawThree_ = std::move(drawThree);
}

int WinVerifier::DealCount(int draw) const {
    // Deals answers drawThree_ for anything but 1, so other draws are stopped here; HasDeal, and
    // through it the indexing in Verify, relies on this 0.
    return draw == 1 || draw == 3 ? static_cast<int>(Deals(draw).size()) : 0;
}

bool WinVerifier::HasDeal(int draw, int deal) const { return deal >= 0 && deal < DealCount(draw); }

std::string WinVerifier::Verify(int draw, int deal, const WinSubmission& submission, VerifiedWin& win) const {
    if (!HasDeal(draw, deal)) return "no such deal";
    if (submission.mode == VegasMode) return "Vegas games are not ranked";
    const LineOutcome outcome = LineReplay::Replay(Deals(draw)[static_cast<size_t>(deal)], submission.line,
                                                   draw == 1, LineReplay::Strictness::Legal);
    if (!outcome.fault.empty()) return outcome.fault;
    // With 104 counted moves the floor is 10.4, so 10 s is refused and 11 s passes.
    if (submission.seconds < outcome.moves * MinSecondsPerMove || submission.seconds > MaxSeconds)
        return "a play time of " + std::to_string(submission.seconds) + " s is not plausible for " +
               std::to_string(outcome.moves) + " moves";
    const int score = ScoreRules::TimeBonus(outcome.score, submission.seconds);
    if (submission.score && *submission.score != score) return Differs("score", *submission.score, score);
    if (submission.moves && *submission.moves != outcome.moves) return Differs("move count", *submission.moves, outcome.moves);
    // Filled last, so a refused submission leaves win as it was.
    win = VerifiedWin{draw, deal, submission.player, submission.name, submission.mode, score, outcome.moves,
                      submission.seconds, submission.lineText};
    return {};
}
