#include "app/TableLink.h"

#include <stdexcept>

#include "session/ExactAdvisor.h"
#include "session/GameStates.h"
#include "table/AnimationManager.h"
#include "table/GameManager.h"

GameManager& TableLink::Table() const {
    if (!table_) throw std::logic_error("The screens used the table before it was bound to them");
    return *table_;
}

std::vector<MoveData> TableLink::GetHint() { return Table().GetHint(); }

void TableLink::HintAnimation(std::vector<MoveData> moves) {
    Table().animationManagerScript->HintAnimation(std::move(moves));
}

void TableLink::NoUsefulMove() {
    if (GameStates* states = advisor_.states; states && states->currentGameState.isPlaying)
        advisor_.GameLost(states->currentGameState);
}

void TableLink::Undo() { Table().Undo(); }

void TableLink::AutoComplete() { Table().AutoComplete(); }

void TableLink::AutoPlay() { advisor_.ShowMeFromHere(); }

void TableLink::EndAutoPlay() { Table().EndAutoPlay(); }

void TableLink::ClearAutoComplete() { Table().isAutoComplete = false; }

void TableLink::SetReplayPaused(bool paused) { Table().SetReplayPaused(paused); }

void TableLink::SetReplaySpeed(float seconds) { Table().SetReplaySpeed(seconds); }

void TableLink::SeeWhereItSlipped() { advisor_.SeeWhereItSlipped(); }
