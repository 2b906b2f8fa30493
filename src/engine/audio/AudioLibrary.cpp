/*
 * Fills a map of clips from the current engine's audio device and hands them out as shared
 * pointers. Without an engine nothing loads.
 */
#include "engine/audio/AudioLibrary.h"

#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

bool AudioLibrary::Load(const std::string& name, const std::string& path) {
    Engine* engine = Engine::Current();
    AudioClipPtr clip = engine ? engine->Audio().Load(name, path) : nullptr;
    if (!clip) return false;
    // A name loaded twice keeps the later clip; holders of the earlier one keep theirs.
    clips_[name] = std::move(clip);
    return true;
}

int AudioLibrary::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    // With an error code the iterator does not throw on a missing folder; the loop is then simply
    // empty.
    std::error_code error;
    int loaded = 0;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string extension = entry.path().extension().string();
        // The comparison is case-sensitive, so "A.WAV" is passed over.
        if (extension != ".wav" && extension != ".ogg") continue;
        if (Load(entry.path().stem().string(), entry.path().string())) ++loaded;
    }
    if (error) Log::Warning("Sound folder unreadable: " + folder);
    return loaded;
}

AudioClipPtr AudioLibrary::Get(const std::string& name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    Log::Warning("Sound not found: " + name);
    return nullptr;
}
