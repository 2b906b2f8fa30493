/*
 * Stands in for real playback by keeping a log of clip names, a volume for each voice and a set of
 * looping voices.
 */
#include "engine/audio/SilentAudio.h"

AudioClipPtr SilentAudio::Load(const std::string& name, const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = path;
    return clip;
}

int SilentAudio::Play(const AudioClip& clip, float volume, bool loop) {
    played_.push_back(clip.name);
    // The voice number is its index in volumes_, which never shrinks, so numbers are not reused:
    // the third play returns 2.
    const int voice = static_cast<int>(volumes_.size());
    volumes_.push_back(volume);
    if (loop) looping_.insert(voice);
    return voice;
}

void SilentAudio::SetVolume(int voice, float volume) {
    if (voice >= 0 && voice < static_cast<int>(volumes_.size())) volumes_[voice] = volume;
}

float SilentAudio::LastVolume(int voice) const {
    return voice >= 0 && voice < static_cast<int>(volumes_.size()) ? volumes_[voice] : 0.0f;
}
