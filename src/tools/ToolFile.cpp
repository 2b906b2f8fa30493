/*
 * Reads and writes small files and creates folders, reporting failure by a false result.
 */
#include "tools/ToolFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

bool ToolFile::Write(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out a late write error, such as a full disk, while the old file is still
        // untouched.
        if (!out.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

bool ToolFile::ReadFirstLine(const std::string& path, std::string& line) {
    std::ifstream in(path, std::ios::binary);
    if (!in || !std::getline(in, line)) return false;
    // Binary mode keeps the carriage return of a CRLF line end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool ToolFile::CreateFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false for a folder that already exists, so its result can't
    // decide.
    return !error && std::filesystem::is_directory(folder, error);
}

std::string ToolFile::Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }
