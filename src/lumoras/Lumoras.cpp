#include "lumoras/Lumoras.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "lumoras/LM_Routine.h"
#include "lumoras/LZMA.h"

bool Lumoras::LOG_ENABLE = false;
bool Lumoras::canDecompress = true;
std::uint64_t Lumoras::decompressFrame_ = 0;
std::uint64_t Lumoras::cycle_ = 0;
std::vector<std::shared_ptr<LM_Routine>> Lumoras::routines;

void Lumoras::StepRoutines() {
    ++cycle_;
    const std::vector<std::shared_ptr<LM_Routine>> copy = routines;
    for (const auto& routine : copy) {
        if (routine->ended()) {
            const bool listed = std::find(routines.begin(), routines.end(), routine) != routines.end();
            Log::Warning(std::to_string(cycle_) + " Something wrong ! " + routine->ToString() +
                         ": contains=" + (listed ? "True" : "False"));
        } else if (routine->willStart()) {
            routine->StartRoutine();
        } else if (routine->started()) {
            routine->Update();
        }
    }
}

bool Lumoras::IsAbsoluteURL(const std::string& url) {
    for (const char* scheme : {"file://", "http://", "https://", "jar:"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}

void Lumoras::BeginFrame() {
    canDecompress = true;
    decompressFrame_ = Time::FrameCount();
}

bool Lumoras::Compress(const std::string& src, const std::string& output) { return LZMA::CompressFile(src, output); }

bool Lumoras::DeCompress(const std::string& src, const std::string& output) {
    // The flag is renewed once the frame has moved on, even before the
    // per-frame cycle has run in that frame.
    if (Time::FrameCount() != decompressFrame_) BeginFrame();
    if (!canDecompress) return false;
    canDecompress = false;
    LZMA::DecompressFile(src, output);
    return true;
}

void Lumoras::Crypt(std::vector<std::uint8_t>& source, const std::string& key) {
    if (key.empty()) return;
    std::string k = key;
    std::replace(k.begin(), k.end(), '\\', '-');
    std::replace(k.begin(), k.end(), '/', '-');
    const std::size_t n = std::min({source.size(), k.size(), std::size_t(1024)});
    for (std::size_t i = 0; i < n; ++i) source[i] ^= static_cast<std::uint8_t>(k[i]);
}
