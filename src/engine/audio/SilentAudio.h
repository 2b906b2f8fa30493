#pragma once
// The audio device that makes no sound. Clips load without reading their
// file; every play is recorded by clip name, and a looping voice counts as
// playing until stopped (a one-shot ends at once).

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

class SilentAudio : public AudioDevice {
public:
    AudioClipPtr Load(const std::string& name, const std::string& path) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override { looping_.erase(voice); }
    bool IsPlaying(int voice, const AudioClip&) const override { return looping_.count(voice) != 0; }

    const std::vector<std::string>& Played() const { return played_; }
    float LastVolume(int voice) const;

private:
    std::vector<std::string> played_;
    std::set<int> looping_;
    std::vector<float> volumes_;
};
