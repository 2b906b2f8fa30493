#pragma once
// One complete solution line of the deal solver and the number of branch
// points (positions with more than one choice) met on it.

#include <vector>

#include "model/MoveData.h"

struct MoveDataList {
    std::vector<MoveData> _list;
    int SplitChoice = 0;

    template <class V> void Fields(V& v) {
        v("_list", _list);
        v("SplitChoice", SplitChoice);
    }
};
