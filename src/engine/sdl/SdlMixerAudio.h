#pragma once
// The audio device over SDL_mixer: WAV and OGG clips, 32 voices. When no
// audio output can be opened (no sound card; see SDL_AUDIODRIVER=dummy) it
// logs a warning and stays silent: Ok() is then false and nothing plays.
// A clip's file is decoded when it first plays, once per file; the device
// owns the decoded chunks and frees them before the output closes.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

class SdlMixerAudio : public AudioDevice {
public:
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool Ok() const { return open_; }

    // The clip of an existing file (decoded later, when it first plays).
    AudioClipPtr Load(const std::string& name, const std::string& path) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice, const AudioClip& clip) const override;

private:
    // The clip's samples on this device, decoded now if they are not yet; null when unreadable.
    Mix_Chunk* Decoded(const AudioClip& clip);

    bool open_ = false;
    std::map<std::string, std::shared_ptr<Mix_Chunk>> chunks_;  // by file
};
