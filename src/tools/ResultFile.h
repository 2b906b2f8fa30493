#pragma once
// Reading one solver result file (its first line, a SavedDeskData) and the
// figures shown for it, shared by `solitaire-tool result` and the tool's scene.

#include <string>
#include <utility>
#include <vector>

#include "tools/SavedDeskData.h"

class ResultFile {
public:
    // False with *error ("cannot read PATH" or what is wrong with the line); result untouched then.
    static bool Read(const std::string& path, SavedDeskData& result, std::string* error);
    // Name and value of each figure, in the order shown: TestRun, WinCount,
    // MinWinStep, AvgWinStep, MaxWinStep, AvgChoice, WinRate, SplitChoice.
    static std::vector<std::pair<std::string, int>> Figures(const SavedDeskData& result);
};
