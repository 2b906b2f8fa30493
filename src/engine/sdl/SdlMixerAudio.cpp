#include "engine/sdl/SdlMixerAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdl/SdlHandles.h"

namespace {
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
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipPtr SdlMixerAudio::Load(const std::string& name, const std::string& path) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = path;
    if (!open_) return clip;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::Warning("Sound unreadable: " + path + ": " + Mix_GetError());
        return nullptr;
    }
    // Chunks must go before the mixer closes; clips are dropped with the game.
    clip->samples = std::shared_ptr<Mix_Chunk>(chunk, SdlDeleter{});
    return clip;
}

int SdlMixerAudio::Play(const AudioClip& clip, float volume, bool loop) {
    auto* chunk = static_cast<Mix_Chunk*>(clip.samples.get());
    if (!open_ || !chunk) return -1;
    const int voice = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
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
    if (!open_ || voice < 0) return false;
    return Mix_Playing(voice) && Mix_GetChunk(voice) == clip.samples.get();
}
