/*
 * Plays through the current engine's device and remembers the voice and clip of the main sound.
 * One-shots are started and forgotten, so Stop and later volume changes do not reach them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace {
AudioDevice* Device() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Audio() : nullptr;
}
}  // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* device = Device(); device && voice_ >= 0) device->SetVolume(voice_, Effective(1));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Setting the stored volume again sends the new effective level to the running voice: 0 when
    // muted, the kept volume_ afterwards.
    SetVolume(volume_);
}

void AudioSource::Play() {
    Stop();
    AudioDevice* device = Device();
    if (!device || !clip_ || !IsActiveAndEnabled()) return;
    voice_ = device->Play(*clip_, Effective(1), loop_);
    // Kept apart from clip_, which SetClip may replace during playback.
    playing_ = clip_;
}

void AudioSource::Stop() {
    AudioDevice* device = Device();
    // The voice is asked about together with its clip, so a number since given to another sound is
    // not stopped.
    if (device && voice_ >= 0 && playing_ && device->IsPlaying(voice_, *playing_)) device->Stop(voice_);
    voice_ = -1;
    playing_ = nullptr;
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = Device();
    return device && voice_ >= 0 && playing_ && device->IsPlaying(voice_, *playing_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    AudioDevice* device = Device();
    if (device && clip && IsActiveAndEnabled()) device->Play(*clip, Effective(volumeScale), false);
}
