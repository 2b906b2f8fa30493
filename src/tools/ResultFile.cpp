/*
 * Reads the first line of a result file into a SavedDeskData and lists that record's numbers under
 * their names for display.
 */
#include "tools/ResultFile.h"

#include "base/JsonRecord.h"
#include "tools/ToolFile.h"

bool ResultFile::Read(const std::string& path, SavedDeskData& result, std::string* error) {
    std::string text, problem;
    if (!ToolFile::ReadFirstLine(path, text)) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    // Parsed into a local record and moved out only on success, because a line may fail after some
    // fields are already filled in.
    SavedDeskData read;
    if (!FromJsonLine(text, read, &problem)) {
        if (error) *error = path + ": not a result line: " + problem;
        return false;
    }
    result = std::move(read);
    return true;
}

std::vector<std::pair<std::string, int>> ResultFile::Figures(const SavedDeskData& result) {
    return {{"TestRun", result.TestRun},       {"WinCount", result.WinCount},     {"MinWinStep", result.MinWinStep},
            {"AvgWinStep", result.AvgWinStep}, {"MaxWinStep", result.MaxWinStep}, {"AvgChoice", result.AvgChoice},
            {"WinRate", result.WinRate},       {"SplitChoice", result.WinMove.SplitChoice}};
}
