/*
 * Runs one solve at a time on the worker and turns the answers into the winnable mark, the slip
 * offer or a demonstration. Update drives it each frame: take an answer, drop a desk check that
 * has gone stale, start the next solve, refresh the mark. The requests from outside mostly just
 * leave state behind (showMeWaiting_, search_), which StartNextSolve picks up in order of
 * priority. inFlight_ and the tag of the last submit decide whether an answer still counts and who
 * gets it.
 */
#include "session/ExactAdvisor.h"

#include "base/JsonRecord.h"
#include "engine/core/Engine.h"
#include "session/GameStates.h"
#include "session/SessionScreens.h"
#include "table/AnimationManager.h"
#include "table/GameManager.h"

// Index: 1. state  2. the frame loop's side  3. winnable from here
// 4. the point of no return  5. show me from here

namespace {
constexpr double SlipTextSeconds = 2.5;
constexpr const char* Looking = "Looking for a winning line...";

// An id is rank times 4 plus suit: 51 / 4 = 12 and 51 % 4 = 3 give the king of diamonds.
std::string CardName(int id) {
    static const char* const ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* const suits[] = {"\u2660", "\u2663", "\u2665", "\u2666"};
    if (id < 0 || id > 51) return "the stock";
    return std::string(ranks[id / 4]) + suits[id % 4];
}
}  // namespace

// --- 1. State ----------------------------------------------------------------------------

std::string ExactAdvisor::Winnable() const {
    if (!MarkShown()) return "off";
    // A verdict counts only while the last desk submitted, the last desk answered and the desk on
    // the table are the same.
    if (!winnable_ || pendingKey_ != checkedKey_ || checkedKey_ != DeskKey()) return "unknown";
    switch (*winnable_) {
        case SolveResult::Won: return "yes";
        case SolveResult::Lost: return "no";
        case SolveResult::Unknown: return "unknown";
    }
    return "unknown";
}

bool ExactAdvisor::Busy() const { return worker_.Busy() || inFlight_ != Work::None || search_ || showMeWaiting_; }

bool ExactAdvisor::MarkShown() const {
    return ExactWorker::Available() && states && states->playerStat.setting.ShowWinnable;
}

// The recycle count is a parameter because a search solves earlier positions, each with its own
// count, under the rules of one record.
SolveRules ExactAdvisor::RulesFor(const CurrentGameState& game, int recycles) const {
    SolveRules rules;
    rules.drawOne = game.currentDesk == 0;
    rules.vegas = game.ModeStates == gamesModeState::Vegas;
    rules.recyclesDone = recycles;
    return rules;
}

// The desk on the table and its recycle count, as one text.
std::string ExactAdvisor::DeskKey() const {
    if (!states || !table) return "";
    // The same cards with another recycle count are a different problem for the solver, so the
    // count is part of the key.
    return ToJsonLine(table->CurrentDesk()) + std::to_string(states->currentGameState.RerollCount);
}

// --- 2. The frame loop's side ----------------------------------------------------------------

void ExactAdvisor::Awake() {
    // The engine outlives this component, whose worker is joined when it goes.
    if (Engine* engine = Engine::Current()) worker_.SetAnswerHook([engine] { engine->WakeFromAnyThread(); });
}

void ExactAdvisor::Update() {
    if (!states || !table || !ExactWorker::Available()) return;
    if (auto result = worker_.Take()) TakeAnswer(*result);
    // Back at None, StartNextSolve may submit the new desk in this same frame instead of waiting
    // for an answer nobody needs.
    if (inFlight_ == Work::Winnable && DeskKey() != pendingKey_) inFlight_ = Work::None;  // the desk moved on
    if (inFlight_ == Work::None) StartNextSolve();
    // Any change in the length of the undo history since the offer was made withdraws it.
    if (slip_ && states->currentGameState.deskDatahistory.size() != slip_->historyAtOffer) {
        slip_.reset();
        if (screens) screens->ShowSlipOffer(false);
    }
    ShowMark();
}

void ExactAdvisor::TakeAnswer(const ExactResult& result) {
    // An answer to an earlier submit has a lower tag. One whose work was reset to None with no
    // submit since still has the current tag, but then matches no branch below.
    if (result.tag != tagInFlight_) return;
    const Work work = inFlight_;
    inFlight_ = Work::None;
    if (work == Work::Winnable) {
        // The answer belongs to the desk that was submitted, which may no longer be the one on the
        // table; Winnable compares the keys again.
        checkedKey_ = pendingKey_;
        winnable_ = result.answer.result;
        winnableLine_ = result.answer.line;
    } else if (work == Work::Search) {
        SearchAnswered(result.answer);
    } else if (work == Work::ShowMe) {
        ShowMeAnswered(result.answer);
    }
}

// The demonstration first, then the search, then the mark.
void ExactAdvisor::StartNextSolve() {
    // Each submit takes a fresh tag, so from here on only this job's answer is accepted.
    auto submit = [this](Work work, const DeskData& desk, const SolveRules& rules) {
        inFlight_ = work;
        tagInFlight_ = ++nextTag_;
        worker_.Submit({desk, rules, limits, tagInFlight_});
    };
    const CurrentGameState& game = states->currentGameState;
    if (showMeWaiting_) return submit(Work::ShowMe, showMeDesk_, RulesFor(game, game.RerollCount));
    if (search_) {
        const Search& s = *search_;
        const size_t at = s.phase == 0 ? s.hi : s.phase == 1 ? 0 : (s.lo + s.hi) / 2;
        return submit(Work::Search, s.positions[at].desk, RulesFor(s.record, s.positions[at].recycles));
    }
    CheckWinnable();
    // CheckWinnable reports through inFlight_: still None means there is no desk to solve now.
    if (inFlight_ == Work::None) return;
    submit(Work::Winnable, table->CurrentDesk(), RulesFor(game, game.RerollCount));
}

// --- 3. Winnable from here ------------------------------------------------------------------------

void ExactAdvisor::CheckWinnable() {
    const CurrentGameState& game = states->currentGameState;
    if (!MarkShown() || game.isAutoPlay || game.isDone || !table->CurrentDesk().HasShape()) return;
    const std::string key = DeskKey();
    // A desk already answered is not solved again, even when the answer was Unknown; otherwise
    // each frame would start the same solve anew.
    if (key == checkedKey_) return;
    pendingKey_ = key;
    inFlight_ = Work::Winnable;
}

void ExactAdvisor::ShowMark() {
    if (!screens) return;
    const std::string state = Winnable();
    screens->SetWinnableMark(state == "yes" || state == "no" ? state : "");
}

// --- 4. The point of no return ------------------------------------------------------------------

void ExactAdvisor::GameLost(const CurrentGameState& ended) {
    // startingDemo_ is set while a demonstration is being started, so a game ended by that call
    // opens no search.
    if (startingDemo_ || !ExactWorker::Available() || ended.isAutoPlay) return;
    Search search;
    search.record = ended;
    // With n snapshots there are n + 1 positions, and snapshot i also names the card moved by the
    // action that left position i.
    for (const DeskDatahistory& snapshot : ended.deskDatahistory)
        search.positions.push_back({snapshot.deskData, snapshot.rerollCount});
    search.positions.push_back({ended.deskData, ended.RerollCount});
    noReturnStep_.reset();
    slip_.reset();
    if (screens) screens->ShowSlipOffer(false);
    // A single position has no action that could have lost it.
    if (search.positions.size() < 2) return;
    search.hi = search.positions.size() - 1;
    search_ = std::move(search);
    // The search goes first; the answer of a solve already asked for no longer counts.
    if (inFlight_ != Work::ShowMe) inFlight_ = Work::None;
}

// The answer is for the position StartNextSolve chose from phase, lo and hi, so these must not
// change between submit and answer. For positions 0 to 8: 8 is lost and 0 is won, then 4 won makes
// lo 4, 6 lost makes hi 6, 5 won makes lo 5. The bounds now touch, and action 6 is the one that
// lost the deal.
void ExactAdvisor::SearchAnswered(const SolveAnswer& answer) {
    Search& s = *search_;
    if (answer.result == SolveResult::Unknown) return EndSearch(false);
    const bool won = answer.result == SolveResult::Won;
    if (s.phase == 0) {  // the last position: a winnable one was not lost
        if (won) return EndSearch(false);
        s.phase = 1;
    } else if (s.phase == 1) {  // the first: lost from the start has no point
        if (!won) return EndSearch(false);
        s.loLine = answer.line;
        s.phase = 2;
    } else {
        const size_t mid = (s.lo + s.hi) / 2;
        if (won) {
            s.lo = mid;
            // The line has to move along with lo, since EndSearch offers its first move as the one
            // to play there.
            s.loLine = answer.line;
        } else {
            s.hi = mid;
        }
    }
    // With only two positions this already holds after phase 1, and no halving step is needed.
    if (s.phase == 2 && s.hi - s.lo <= 1) EndSearch(true);
}

void ExactAdvisor::EndSearch(bool found) {
    if (found && !search_->loLine.empty()) {
        const Search& s = *search_;
        Slip slip;
        slip.record = s.record;
        slip.actions = s.lo;
        slip.keep = s.loLine.front();
        slip.lostCard = s.lo < s.record.deskDatahistory.size() ? s.record.deskDatahistory[s.lo].CardID : -1;
        // Counted in the game now on the table, not in the lost record, because Update compares it
        // with that game.
        slip.historyAtOffer = states->currentGameState.deskDatahistory.size();
        noReturnStep_ = static_cast<int>(s.lo) + 1;
        slip_ = std::move(slip);
        if (screens) screens->ShowSlipOffer(true);
    }
    // This comes last because s above refers into search_.
    search_.reset();
}

void ExactAdvisor::SeeWhereItSlipped() {
    if (!slip_) return;
    // A copy, since the reset on the next line destroys the original while the record and the move
    // are still needed.
    const Slip slip = *slip_;
    slip_.reset();
    if (screens) screens->ShowSlipOffer(false);
    states->ReturnTo(slip.record, slip.actions);
    const std::string lost = slip.lostCard < 0 ? "turning the stock" : "moving " + CardName(slip.lostCard);
    const std::string text = "Move " + std::to_string(slip.actions + 1) + ", " + lost + ", lost the deal";
    StartRoutine(SlipRoutine(slip.keep, text));
}

// Names the losing move, then shows the move that keeps the deal winnable.
Routine ExactAdvisor::SlipRoutine(MoveData keep, std::string text) {
    if (screens) screens->ShowAnnouncement(text);
    co_await Seconds(SlipTextSeconds);
    if (table->Parts().animationManagerScript) {
        std::vector<MoveData> moves;
        // A stock turn is handed over as an empty list of moves.
        if (!keep.IsStockTurn()) moves.push_back(keep);
        table->Parts().animationManagerScript->HintAnimation(std::move(moves));
    }
}

// --- 5. Show me from here --------------------------------------------------------------------------

void ExactAdvisor::ShowMeFromHere() {
    const CurrentGameState& game = states->currentGameState;
    if (!ExactWorker::Available() || game.deskDatahistory.empty()) return StartDemonstration(false, {});
    // The line found for the mark is reused when it is for this very desk, which saves a solve.
    if (winnable_ == SolveResult::Won && checkedKey_ == DeskKey() && !winnableLine_.empty())
        return StartDemonstration(true, winnableLine_);
    showMeWaiting_ = true;
    showMeDesk_ = table->CurrentDesk();
    // A search interrupted here keeps its phase and bounds and repeats the same step once the
    // demonstration's solve is answered.
    if (inFlight_ != Work::ShowMe) inFlight_ = Work::None;
    if (screens) {
        screens->SetInputBlocked(true);
        screens->ShowAnnouncement(Looking);
    }
}

void ExactAdvisor::ShowMeAnswered(const SolveAnswer& answer) {
    showMeWaiting_ = false;
    // Input is given back before the check below, so it also returns when the player has stopped
    // the demonstration.
    if (screens) {
        screens->SetInputBlocked(false);
        screens->HideAnnouncement(0.15f);
    }
    if (!states->currentGameState.isAutoPlay) return;  // stopped while the solver looked
    const bool found = answer.result == SolveResult::Won && !answer.line.empty();
    StartDemonstration(found, found ? answer.line : std::vector<MoveData>{});
}

void ExactAdvisor::StartDemonstration(bool fromSolver, const std::vector<MoveData>& line) {
    demoSource_ = fromSolver ? "solver" : "catalogue";
    startingDemo_ = true;
    // The desk is passed as a copy, so changes to the table's own desk during the call cannot
    // reach it.
    if (fromSolver) table->AutoPlayFrom(DeskData(table->CurrentDesk()), line);
    else table->AutoPlay();
    startingDemo_ = false;
}
