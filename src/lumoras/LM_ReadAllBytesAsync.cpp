/*
 * Sets up a file read in Start and advances it by one chunk per Update until offset reaches
 * length. Run wires the completion handler before starting, because Start can already end the
 * routine with an error. The buffer is sized up front, and each chunk lands at offset.
 */
#include "lumoras/LM_ReadAllBytesAsync.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"

std::shared_ptr<LM_ReadAllBytesAsync> LM_ReadAllBytesAsync::Run(const std::string& path,
                                                                LM_Event<const Bytes&>::Function onComplete) {
    if (path.empty()) {
        Log::Warning("Path should not be null or empty!");
        return nullptr;
    }
    auto read = std::make_shared<LM_ReadAllBytesAsync>();
    read->path = path;
    read->SetOnComplete(std::move(onComplete));
    read->StartRoutine();
    return read;
}

void LM_ReadAllBytesAsync::Start() {
    std::error_code err;
    const auto size = std::filesystem::file_size(path, err);
    if (err || !std::filesystem::is_regular_file(path)) {
        error = "File not exist: " + path;
        EndRoutine();
        return;
    }
    // offset and length are 32-bit signed, so a size beyond that range is refused before the
    // narrowing cast below.
    if (size > std::uintmax_t(std::numeric_limits<std::int32_t>::max())) {
        error = "File too large: " + path;
        EndRoutine();
        return;
    }
    stream.open(path, std::ios::binary);
    length = static_cast<std::int32_t>(size);
    dataT.assign(std::size_t(length), 0);
    LM_ResultLoader::Start();
}

void LM_ReadAllBytesAsync::Update() {
    // A failed open or a short read leaves the stream in a failed state, so the error appears here
    // in the next frame. An empty file also ends here, before the progress division by length.
    if (offset >= length || !stream) {
        if (offset < length) error = "Could not read " + path;
        stream.close();
        // Handlers receive dataT by reference during this call, so one that keeps the bytes must
        // copy them.
        EndRoutine();
        dataT.clear();
        dataT.shrink_to_fit();
        return;
    }
    // A file of 5000000 bytes is read as 2097152, 2097152 and 805696 bytes; the fourth Update then
    // ends the routine.
    const std::int32_t chunk = std::min(ChunkSize, length - offset);
    stream.read(reinterpret_cast<char*>(dataT.data() + offset), chunk);
    offset += static_cast<std::int32_t>(stream.gcount());
    onProgress.Invoke(float(offset) / float(length));
}
