/*
 * Plays clips on SDL_mixer channels, whose numbers serve as the voices given to callers. Load
 * checks that the file exists, and Play has Decoded fetch or make the samples. The device holds
 * the chunks by path, while a clip has a weak handle, so clips may outlive the device. While the
 * output is not open, playback calls do nothing.
 */
#include "engine/sdl/SdlMixerAudio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/sdl/SdlHandles.h"

namespace {
// Clamped first, so out-of-range volumes are harmless; 0.5 becomes 64 of 128.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixerAudio::SdlMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Audio unavailable, playing silently: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(32);
    open_ = true;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!open_) return;
    // Channels stop before their chunks are freed, and chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipPtr SdlMixerAudio::Load(const std::string& name, const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Warning("Sound unreadable: " + path + ": no such file");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = path;
    return clip;
}

Mix_Chunk* SdlMixerAudio::Decoded(const AudioClip& clip) {
    AudioClip::DeviceSamples& samples = clip.samples;
    if (samples.device == this) {
        // A failed file is remembered, so repeated plays do not read it and warn again.
        if (samples.unreadable) return nullptr;
        if (auto held = samples.handle.lock()) return static_cast<Mix_Chunk*>(held.get());
    }
    // Another clip of the same file may have decoded it already; both then share one chunk.
    if (auto known = chunks_.find(clip.path); known != chunks_.end()) {
        samples = {this, known->second, false};
        return known->second.get();
    }
    // The file is closed here rather than by the mixer, which leaks it when the format is unknown.
    std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> file(SDL_RWFromFile(clip.path.c_str(), "rb"), SDL_RWclose);
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file.get(), 0) : nullptr;
    if (!chunk) {
        Log::Warning("Sound unreadable: " + clip.path + ": " + Mix_GetError());
        samples = {this, {}, true};
        return nullptr;
    }
    std::shared_ptr<Mix_Chunk> owned(chunk, SdlDeleter{});
    // This is the lasting owner; the clip's handle alone would let the chunk die on return.
    chunks_[clip.path] = owned;
    samples = {this, owned, false};
    return chunk;
}

int SdlMixerAudio::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = open_ ? Decoded(clip) : nullptr;
    if (!chunk) return -1;
    const int voice = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Set for every sound, since a channel keeps the volume of its previous one; a voice of -1
    // means none was free.
    if (voice >= 0) Mix_Volume(voice, MixVolume(volume));
    return voice;
}

void SdlMixerAudio::SetVolume(int voice, float volume) {
    if (open_ && voice >= 0) Mix_Volume(voice, MixVolume(volume));
}

void SdlMixerAudio::Stop(int voice) {
    if (open_ && voice >= 0) Mix_HaltChannel(voice);
}

bool SdlMixerAudio::IsPlaying(int voice, const AudioClip& clip) const {
    if (!open_ || voice < 0 || clip.samples.device != this) return false;
    auto held = clip.samples.handle.lock();
    // Channels are reused, so a playing voice may belong to a later sound; comparing chunks tells
    // them apart unless both use the same file.
    return held && Mix_Playing(voice) && Mix_GetChunk(voice) == held.get();
}
