#pragma once
// The entry point of the asset delivery library: the list of running
// library routines and their per-frame step, address rules, and the
// library-wide file services of the download cache (compression, one
// decompression per frame, the name-keyed scramble).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LM_Routine;

class Lumoras {
public:
    // Enables the library's information lines (decompression times, cache cleaning).
    static bool LOG_ENABLE;
    // Every library routine that has been started and not ended.
    static std::vector<std::shared_ptr<LM_Routine>> routines;
    // Advances each listed routine by one step (or retries its start); a
    // routine ended but still listed is reported, not run.
    static void StepRoutines();

    // True for ids that start with "file://", "http://", "https://" or "jar:".
    static bool IsAbsoluteURL(const std::string& url);

    // Compresses the file src into output (created or replaced).
    static bool Compress(const std::string& src, const std::string& output);

    // Decompresses src into output unless this frame's decompression has
    // been used: then it does nothing and returns false, and the caller tries
    // again in a later frame. Decompression runs on the main thread, so at
    // most one file is decompressed per frame across the library. A true
    // result only says the attempt was made: a corrupt or missing src leaves
    // no output file, which is how callers detect the failure.
    static bool DeCompress(const std::string& src, const std::string& output);

    // Scrambles or unscrambles data in place: the first min(size, key bytes,
    // 1024) bytes are XORed with the key's UTF-8 bytes, after every "\" and
    // "/" of the key has become "-". The key is not repeated; an empty key
    // changes nothing; applying the same key twice restores the data.
    static void Crypt(std::vector<std::uint8_t>& source, const std::string& key);

    // Set again at the start of every frame; cleared by DeCompress.
    static bool canDecompress;
    // Starts a frame for the library's per-frame rules.
    static void BeginFrame();

private:
    static std::uint64_t decompressFrame_;
    static std::uint64_t cycle_;
};
