#pragma once
// A component that plays sounds: one main clip (Play, Stop, looping) and any
// number of one-shots over it. Volume applies to the main clip at once and
// to later one-shots; Tween::Fade(source, volume, seconds) fades it.
// Disabling or destroying the source stops its main clip.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class AudioSource : public Component {
public:
    const AudioClipPtr& Clip() const { return clip_; }
    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    void Play();
    void Stop();
    bool IsPlaying() const;
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

    void OnDisable() override { Stop(); }

private:
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    AudioClipPtr clip_;
    AudioClipPtr playing_;
    int voice_ = -1;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1;
};
