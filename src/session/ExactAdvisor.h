#pragma once
// What the exact solver tells the player, computed on its worker thread
// (ExactWorker) while the frame loop goes on:
//
// - Winnable from here: after each change of the desk in a running game, a
//   solve of the desk; the HUD shows a small mark for "yes" or "no" and
//   nothing for "unknown". The player's setting ShowWinnable turns it off.
// - The point of no return: when a game ends without a win (a new deal, a
//   replay, or a hint that finds no useful move), winnability only falls
//   along the positions played (the undo history, then the last desk), so a
//   binary search with a few solves finds the last winnable position. When
//   the first position was winnable and the last is proven lost, the HUD
//   offers "See where it slipped" until the next action: the game goes back
//   to that position, names the move that lost it and shows, as a hint, the
//   move the winning line takes there. Nothing is offered when the deal was
//   lost from the start or a solve ran out of budget.
// - Show me from here: the how-to-win button in the middle of a game
//   demonstrates a winning line from the desk on the table when the solver
//   finds one; from the deal's start, or when none is found, the
//   catalogue's stored line as before.
//
// While the solver works the frame loop may sleep: the worker wakes it when
// an answer is ready.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "model/CurrentGameState.h"
#include "session/ExactWorker.h"

class GameManager;
class GameStates;
class SessionScreens;

class ExactAdvisor : public Component {
public:
    void Awake() override;
    GameStates* states = nullptr;
    GameManager* table = nullptr;
    SessionScreens* screens = nullptr;
    SolveLimits limits;  // each solve's budget (a phone's: 2 s, 64 MB)

    // "yes", "no", "unknown" (not known yet, or past the budget) or "off".
    std::string Winnable() const;
    // The 1-based number of the action that lost the ended game, when found.
    std::optional<int> NoReturnStep() const { return noReturnStep_; }
    // The running or last demonstration's line: "catalogue", "solver" or "".
    const std::string& DemoSource() const { return demoSource_; }
    // A solve runs or waits, or a search or a demonstration waits for one.
    bool Busy() const;

    // A game ended without a win: its record as it stood.
    void GameLost(const CurrentGameState& ended);
    // The how-to-win press.
    void ShowMeFromHere();
    void SeeWhereItSlipped();

    void Update() override;

private:
    enum class Work { None, Winnable, Search, ShowMe };
    struct Position {
        DeskData desk;
        int recycles = 0;
    };
    struct Search {
        CurrentGameState record;
        std::vector<Position> positions;  // as played, the last desk last
        size_t lo = 0, hi = 0;            // lo winnable (once checked), hi lost
        int phase = 0;                    // 0: the last position, 1: the first, 2: halving
        std::vector<MoveData> loLine;     // the winning line from positions[lo]
    };
    struct Slip {
        CurrentGameState record;
        size_t actions = 0;  // actions kept: the table returns to the position after them
        MoveData keep;       // the first entry of a winning line there
        int lostCard = -1;   // the card the losing action moved, -1 for a stock press
        size_t historyAtOffer = 0;
    };

    void TakeAnswer(const ExactResult& result);
    void StartNextSolve();
    void CheckWinnable();
    void SubmitSearchStep();
    void SearchAnswered(const SolveAnswer& answer);
    void EndSearch(bool found);
    void ShowMeAnswered(const SolveAnswer& answer);
    void StartDemonstration(bool fromSolver, const std::vector<MoveData>& line);
    void ShowMark();
    Routine SlipRoutine(MoveData keep, std::string text);
    SolveRules RulesFor(const CurrentGameState& game, int recycles) const;
    std::string DeskKey() const;
    bool MarkShown() const;

    ExactWorker worker_;
    Work inFlight_ = Work::None;
    int nextTag_ = 0;
    int tagInFlight_ = 0;
    // Winnable from here.
    std::string checkedKey_, pendingKey_;
    std::optional<SolveResult> winnable_;
    std::vector<MoveData> winnableLine_;
    // The point of no return.
    std::optional<Search> search_;
    std::optional<Slip> slip_;
    std::optional<int> noReturnStep_;
    // Show me from here.
    bool showMeWaiting_ = false;
    DeskData showMeDesk_;
    bool startingDemo_ = false;
    std::string demoSource_;
};
