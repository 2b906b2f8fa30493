/*
 * Reads whole files as bytes and replaces them by way of a temporary file, which WriteAndSync
 * fills and WriteTextFileAtomically renames over the target. The hook called afterwards is a
 * single pointer for the whole process, so installing one drops the former. Damaged files can be
 * renamed out of the way under a time-stamped name.
 */
#include "engine/core/TextFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <unistd.h>

#include "engine/core/Log.h"

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // For an empty file this sets the fail bit of text, not the bad bit of in, so the result is an
    // empty string and not nullopt.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

namespace {
FileWrittenHook fileWritten = nullptr;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool WriteAndSync(const std::string& path, const std::string& text) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) return false;
    if (std::fflush(file.get()) != 0) return false;
    // fflush passes the C library's buffer to the system and fsync passes it on to the disk. Both
    // come before the rename, or a crash could leave the final name on a file whose data never
    // arrived.
    if (fsync(fileno(file.get())) != 0) return false;
    // release() comes first so that FileCloser does not close the file a second time; the result
    // is checked because closing can still report a write error.
    return std::fclose(file.release()) == 0;
}
}  // namespace

bool WriteTextFileAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    if (!WriteAndSync(temporary, text)) {
        std::remove(temporary.c_str());
        Log::Warning("Cannot write file " + path);
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        Log::Warning("Cannot replace file " + path);
        return false;
    }
    if (fileWritten) fileWritten(path);
    return true;
}

void SetFileWrittenHook(FileWrittenHook hook) { fileWritten = hook; }

void KeepFileAside(const std::string& path, const std::string& why) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    std::string aside = path + ".corrupt-" + std::to_string(seconds);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) Log::Error("Could not keep aside " + path + ": " + ec.message());
    else Log::Warning(path + " " + why + "; kept as " + aside);
}
