#pragma once
// Sound clips by name, loaded through the engine's audio device.
//
//     AudioLibrary sounds;
//     sounds.LoadFolder(Paths::ResourcesFolder() + "/sounds");  // "CardError.wav" -> "CardError"
//     source->PlayOneShot(sounds.Get("CardError"));

#include <map>
#include <string>

#include "engine/audio/AudioClip.h"

class AudioLibrary {
public:
    // Loads one file under name; false (with a warning) when it cannot be read.
    bool Load(const std::string& name, const std::string& path);
    // Loads every .wav and .ogg file of folder, named by file name without
    // extension; returns how many were loaded.
    int LoadFolder(const std::string& folder);
    // The clip, or null (with a warning) when no clip has that name.
    AudioClipPtr Get(const std::string& name) const;
    size_t Count() const { return clips_.size(); }

private:
    std::map<std::string, AudioClipPtr> clips_;
};
