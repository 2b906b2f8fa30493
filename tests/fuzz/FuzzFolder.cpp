/*
 * Claims a randomly named folder on construction, clears and refills it through Fresh, and deletes
 * it with its contents on destruction. The constructor aborts if it gets no folder, so the other
 * methods can rely on path_ being set.
 */
#include "FuzzFolder.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "FuzzTarget.h"

namespace fs = std::filesystem;

FuzzFolder::FuzzFolder() {
    std::random_device random;
    // Memory-backed where there is such a folder: the readers' saves sync
    // their files, which on a disk would cost more than the reading.
    std::error_code shm;
    const fs::path base = fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        fs::path candidate = base / ("solitaire-fuzz-" + std::to_string(random()));
        std::error_code err;
        // True only if this call made the folder, so a name already taken leads to another
        // attempt.
        if (fs::create_directory(candidate, err)) path_ = candidate.string();
    }
    FuzzExpect(!path_.empty(), "a temporary folder to be made");
}

FuzzFolder::~FuzzFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

const std::string& FuzzFolder::Fresh(const std::string& name, const std::string& bytes) {
    std::error_code err;
    // Clears the contents but keeps the folder, so path_ stays valid between inputs.
    for (const auto& entry : fs::directory_iterator(path_, err)) fs::remove_all(entry.path(), err);
    std::ofstream(path_ + "/" + name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path_;
}

bool FuzzFolder::Exists(const std::string& name) const {
    std::error_code ignored;
    return fs::exists(path_ + "/" + name, ignored);
}
