#pragma once
// What audio sources play through: SdlMixerAudio (engine/sdl/, real sound)
// or SilentAudio (no sound, records what was played, for tests and machines
// without a sound card). The engine holds one; the app installs the mixer
// when it opens. Volumes run from 0 to 1.

#include <string>

#include "engine/audio/AudioClip.h"

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The clip of the sound file at path, or null (with a warning).
    virtual AudioClipPtr Load(const std::string& name, const std::string& path) = 0;
    // A voice playing clip, or -1 when none could start.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice, const AudioClip& clip) const = 0;
};
