/*
 * Stores a downloaded file in the cache and leaves its bytes in dataT. Start finishes a plain
 * download at once; for a recompressed one it writes the temporary file, and later Update calls
 * decompress it and read the result back. Failures on that longer path are reported through error.
 */
#include "lumoras/LM_CacheWrite.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "lumoras/Lumoras.h"

namespace {
bool WriteBytes(const std::string& path, const Bytes& bytes) {
    return WriteTextFileAtomically(path, std::string(bytes.begin(), bytes.end()));
}
}  // namespace

std::shared_ptr<LM_CacheWrite> LM_CacheWrite::Run(Bytes downloaded, std::string cacheFile, bool recompressed) {
    auto write = std::make_shared<LM_CacheWrite>();
    write->downloaded_ = std::move(downloaded);
    write->cacheFile = std::move(cacheFile);
    write->recompressed_ = recompressed;
    write->StartRoutine();
    return write;
}

void LM_CacheWrite::Start() {
    LM_ResultLoader::Start();
    if (!recompressed_) {
        // A cache file that cannot be written only costs a later download.
        WriteBytes(cacheFile, downloaded_);
        dataT = std::move(downloaded_);
        EndRoutine();
        return;
    }
    if (!WriteBytes(cacheFile + ".temp", downloaded_)) {
        error = "Could not write " + cacheFile + ".temp";
        EndRoutine();
    }
    downloaded_.clear();
}

void LM_CacheWrite::Update() {
    // read_ is set only after the decompressed file was found, so from then on each Update just
    // polls the reading.
    if (read_) {
        if (!read_->isDone()) return;
        if (read_->isError())
            error = read_->error;
        else
            dataT = std::move(readBytes_);
        EndRoutine();
        return;
    }
    const std::string temp = cacheFile + ".temp";
    const auto start = std::chrono::steady_clock::now();
    if (!Lumoras::DeCompress(temp, cacheFile)) return;  // this frame's decompression is used: next frame
    if (Lumoras::LOG_ENABLE) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        Log::Info(std::to_string(ms.count()) + " Decompress : " + cacheFile);
    }
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    // A true result from DeCompress is not taken as proof of success: the cache file must exist.
    if (!std::filesystem::is_regular_file(cacheFile, ignored)) {
        error = "----------> Something wrong: Decompressed file not found!\n" + cacheFile;
        Log::Warning(error);
        EndRoutine();
        return;
    }
    // The decompressed data is in a file, so it is read back from there. The callback just keeps
    // the bytes; dataT is filled once the read is done without an error.
    read_ = LM_ReadAllBytesAsync::Run(cacheFile, [this](const Bytes& bytes) { readBytes_ = bytes; });
}
