/*
 * Turns bundle mode numbers into file names and byte forms. The low three bits choose the
 * compression name, and the two flags choose the extension, scrambling and whole-file compression.
 * The path builders and the two file functions read the shared _mode, so a SetMode call changes
 * what they give from then on.
 */
#include "lumoras/LM_BundleMode.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "lumoras/LM_Platform.h"
#include "lumoras/LZMA.h"
#include "lumoras/Lumoras.h"

std::int32_t LM_BundleMode::_mode = static_cast<std::int32_t>(LM_Mode::UNC_ENCRYPT_RECOMPRESS);

void LM_BundleMode::SetMode(std::int32_t value) {
    // Only 0 is refused; any other number is stored as it is, even one that names no compression.
    if (value == 0) {
        Log::Warning("Invalid mode: " + ModeName(_mode) + " --> " + ModeName(value));
        return;
    }
    _mode = value;
}

std::string LM_BundleMode::ModeName(std::int32_t mode) {
    std::string name;
    switch (mode & 7) {
        case 1:
            name = "UNC";
            break;
        case 2:
            name = "LZ4";
            break;
        case 3:
            name = "LZMA";
            break;
        default:
            // Without a known compression the plain number is returned and the flag suffixes are
            // left out, so 8 gives "8".
            return std::to_string(mode);
    }
    if (mode & MODE_ENCRYPT) name += "_ENCRYPT";
    if (mode & MODE_RECOMPRESS) name += "_RECOMPRESS";
    return name;
}

std::string LM_BundleMode::GetSubpath(std::int32_t mode) {
    switch (mode & 7) {
        case 1:
            return "unc";
        case 2:
            return "lz4";
        case 3:
            return "lzma";
    }
    Log::Warning("Invalid mode : " + std::to_string(mode));
    return "m";
}

std::string LM_BundleMode::GetExtension(std::int32_t mode) {
    Log::Debug("Mode : " + ModeName(mode));
    const bool encrypt = mode & MODE_ENCRYPT, recompress = mode & MODE_RECOMPRESS;
    return encrypt && recompress ? ".z" : recompress ? ".r" : encrypt ? ".c" : "";
}

// Cached files are already decompressed, so the recompress flag plays no part: 25 and 9 both give
// ".c".
std::string LM_BundleMode::GetCacheExtension(std::int32_t mode) { return (mode & MODE_ENCRYPT) ? ".c" : ""; }

std::string LM_BundleMode::CachePath() {
    const std::string path = Paths::DataFolder() + "/";
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
    return path;
}

std::string LM_BundleMode::GetBundleURL(const std::string& basePath, const std::string& id,
                                        const std::string& preventCache) {
    return basePath + GetSubpath(_mode) + "/" + LM_Platform::Name() + "/" + id + GetExtension(_mode) + preventCache;
}

std::string LM_BundleMode::GetBundleCachePath(const std::string& name) {
    return CachePath() + name + GetCacheExtension(_mode);
}

bool LM_BundleMode::HasCache(const LM_Hash128& hash) {
    // A missing file, a folder of that name and a file system error all read as no cache.
    std::error_code ignored;
    return std::filesystem::is_regular_file(GetBundleCachePath(hash.ToString()), ignored);
}

std::vector<std::uint8_t> LM_BundleMode::PackagedFile(std::vector<std::uint8_t> bytes, const std::string& key) {
    if (Encrypted()) Lumoras::Crypt(bytes, key);
    return bytes;
}

std::vector<std::uint8_t> LM_BundleMode::ServerFile(std::vector<std::uint8_t> bytes, const std::string& key) {
    // Scrambling comes before compression, so a reader has to decompress first and unscramble
    // afterwards.
    bytes = PackagedFile(std::move(bytes), key);
    if (!Recompressed()) return bytes;
    std::vector<std::uint8_t> packed;
    LZMA::CompressMemory(bytes, packed);
    return packed;
}
