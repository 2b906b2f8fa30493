#pragma once
// The screens' table operations (TableControls) over the table controller,
// with the exact solver's advisor taking the how-to-win press (a line from
// here, or the catalogue's), the stuck game and the offer to see where it
// slipped. The app builds the table before the screens, so both are there
// from the start.

#include "screens/TableControls.h"

class ExactAdvisor;
class GameManager;

class TableLink : public TableControls {
public:
    TableLink(GameManager& table, ExactAdvisor& advisor) : table_(table), advisor_(advisor) {}

    std::vector<MoveData> GetHint() override;
    void HintAnimation(std::vector<MoveData> moves) override;
    void NoUsefulMove() override;
    void Undo() override;
    void AutoComplete() override;
    void AutoPlay() override;
    void EndAutoPlay() override;
    void ClearAutoComplete() override;
    void SetReplayPaused(bool paused) override;
    void SetReplaySpeed(float seconds) override;
    void SeeWhereItSlipped() override;

private:
    GameManager& table_;
    ExactAdvisor& advisor_;
};
