#pragma once
// One catalogue entry: a deal code, the solver's win percentage and one
// winning line from the dealt position to the end.

#include <string>
#include <vector>

#include "model/MoveData.h"

struct GamePlayLvData {
    std::string ID;             // the solver's result file name without extension
    std::vector<int> DeskCode;  // permutation of 0..51 (see GamePlayTool::MakeDeskData)
    int WinRate = 0;            // 0..100, higher is easier
    std::vector<MoveData> WinMove;

    GamePlayLvData() = default;
    GamePlayLvData(std::string id, std::vector<int> code, int winRate, std::vector<MoveData> winMove)
        : ID(std::move(id)), DeskCode(std::move(code)), WinRate(winRate), WinMove(std::move(winMove)) {}

    friend bool operator==(const GamePlayLvData&, const GamePlayLvData&) = default;

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("DeskCode", DeskCode);
        v("WinRate", WinRate);
        v("WinMove", WinMove);
    }
};
