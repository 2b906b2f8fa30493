#pragma once
// File helpers of the solver: whole-file writes and first-line reads, with
// the folder created first, reporting failure instead of throwing.

#include <string>

class ToolFile {
public:
    // Rewrites path with text (through a temporary file renamed over it).
    static bool Write(const std::string& path, const std::string& text);
    // The first line of path (without its line end); false when it cannot be read.
    static bool ReadFirstLine(const std::string& path, std::string& line);
    static bool CreateFolder(const std::string& folder);
    // The file name without folder and extension: "/a/desk1_12_45.data" -> "desk1_12_45".
    static std::string Stem(const std::string& path);
};
