/*
 * Splits the screens' requests between two borrowed objects: moves, hints and replay control go to
 * the table, while solving and lost games go to the advisor.
 */
#include "app/TableLink.h"

#include "session/ExactAdvisor.h"
#include "session/GameStates.h"
#include "table/AnimationManager.h"
#include "table/GameManager.h"

std::vector<MoveData> TableLink::GetHint() { return table_.GetHint(); }

void TableLink::HintAnimation(std::vector<MoveData> moves) {
    table_.Parts().animationManagerScript->HintAnimation(std::move(moves));
}

void TableLink::NoUsefulMove() {
    // Being stuck counts as a loss only while a game is being played; with no states or no game
    // running, nothing happens.
    if (GameStates* states = advisor_.states; states && states->currentGameState.isPlaying)
        advisor_.GameLost(states->currentGameState);
}

void TableLink::Undo() { table_.Undo(); }

void TableLink::AutoComplete() { table_.AutoComplete(); }

// Starts at the advisor, although EndAutoPlay goes to the table.
void TableLink::AutoPlay() { advisor_.ShowMeFromHere(); }

void TableLink::EndAutoPlay() { table_.EndAutoPlay(); }

void TableLink::ClearAutoComplete() { table_.SetAutoComplete(false); }

void TableLink::SetReplayPaused(bool paused) { table_.SetReplayPaused(paused); }

void TableLink::SetReplaySpeed(float seconds) { table_.SetReplaySpeed(seconds); }

void TableLink::SeeWhereItSlipped() { advisor_.SeeWhereItSlipped(); }
