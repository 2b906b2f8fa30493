#pragma once
// A wrapped list of integers; the solver keeps a winning line's foundation order in it.

#include <vector>

struct intList {
    std::vector<int> list;

    template <class V> void Fields(V& v) { v("list", list); }
};
