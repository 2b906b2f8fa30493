#pragma once
// The screens' table operations (TableControls) over the table controller,
// with the exact solver's advisor taking the how-to-win press (a line from
// here, or the catalogue's), the stuck game and the offer to see where it
// slipped. The table is bound once it is built; an operation before that is
// a wiring fault and throws.

#include "screens/TableControls.h"

class ExactAdvisor;
class GameManager;

class TableLink : public TableControls {
public:
    explicit TableLink(ExactAdvisor& advisor) : advisor_(advisor) {}
    void Bind(GameManager& table) { table_ = &table; }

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
    GameManager& Table() const;

    ExactAdvisor& advisor_;
    GameManager* table_ = nullptr;
};
