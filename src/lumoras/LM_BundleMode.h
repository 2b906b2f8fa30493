#pragma once
// How bundle files are stored. The lowest three bits give the compression
// the bundles were built with (1 uncompressed, 2 LZ4, 3 LZMA: it only names
// the server folder); MODE_ENCRYPT (8) means the files are scrambled with
// their bundle name as key; MODE_RECOMPRESS (16) means the server files are
// also LZMA-compressed as a whole and are decompressed into the cache.
//
//   server:   [compress]( [scramble]( bundle bytes ) )
//   cache and packaged copies:  [scramble]( bundle bytes )
//
// Names derived from the mode, and the layout on the server and on disk:
//   sub-folder        "unc", "lz4", "lzma"
//   server extension  "" / ".r" (recompress) / ".c" (scramble) / ".z" (both)
//   cache extension   ".c" when scrambled, else ""
//   bundle URL        base + sub-folder + "/" + platform + "/" + name + ext + "?h=" + hash
//   manifest URL      base + sub-folder + "/" + platform + "/" + manifest name + ext + "?rnd=" + 0..99999
//   cache files       data folder + "/" + hash (or manifest name) + cache extension
//   packaged copies   resources "ab/" + hash (or manifest name)

#include <cstdint>
#include <string>
#include <vector>

#include "lumoras/LM_Hash128.h"

enum class LM_Mode : std::int32_t {
    UNC = 1,
    UNC_ENCRYPT = 9,
    UNC_RECOMPRESS = 17,
    UNC_ENCRYPT_RECOMPRESS = 25,
    LZ4 = 2,
    LZ4_ENCRYPT = 10,
    LZ4_RECOMPRESS = 18,
    LZ4_ENCRYPT_RECOMPRESS = 26,
    LZMA = 3,
    LZMA_ENCRYPT = 11,
    LZMA_RECOMPRESS = 19,
    LZMA_ENCRYPT_RECOMPRESS = 27,
};

class LM_BundleMode {
public:
    static constexpr std::int32_t MODE_ENCRYPT = 8;
    static constexpr std::int32_t MODE_RECOMPRESS = 16;

    static std::int32_t mode() { return _mode; }
    // 0 is refused with a warning and the mode stays.
    static void SetMode(std::int32_t value);
    static bool Encrypted() { return (_mode & MODE_ENCRYPT) != 0; }
    static bool Recompressed() { return (_mode & MODE_RECOMPRESS) != 0; }

    static std::string ModeName(std::int32_t mode);
    static std::string GetSubpath(std::int32_t mode);
    static std::string GetExtension(std::int32_t mode);
    static std::string GetCacheExtension(std::int32_t mode);

    // The cache folder: the private data folder, ending in "/".
    static std::string CachePath();
    static std::string GetBundleURL(const std::string& basePath, const std::string& id,
                                    const std::string& preventCache);
    static std::string GetBundleCachePath(const std::string& name);
    static bool HasCache(const LM_Hash128& hash);

    // The forms a build step ships: the server file and the packaged (and
    // cache) copy of a bundle's bytes, for the current mode.
    static std::vector<std::uint8_t> ServerFile(std::vector<std::uint8_t> bytes, const std::string& key);
    static std::vector<std::uint8_t> PackagedFile(std::vector<std::uint8_t> bytes, const std::string& key);

private:
    static std::int32_t _mode;
};
