#pragma once
// The audio device over SDL_mixer: WAV and OGG clips, 32 voices. When no
// audio output can be opened (no sound card; see SDL_AUDIODRIVER=dummy) it
// logs a warning and stays silent: Ok() is then false and nothing plays.

#include "engine/audio/AudioDevice.h"

class SdlMixerAudio : public AudioDevice {
public:
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool Ok() const { return open_; }

    AudioClipPtr Load(const std::string& name, const std::string& path) override;
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void SetVolume(int voice, float volume) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice, const AudioClip& clip) const override;

private:
    bool open_ = false;
};
