#pragma once
// The sound manager: the game's short effects by name, the foundation
// sequence, the win jingle and the background music. One lives for the whole
// app (it survives scene loads; a second one destroys itself) and is reached
// through Instance().
//
// Clips come from the packaged sound folder: "Foundation<n>.wav" form the
// foundation sequence in order of n, "Win.wav" is the jingle, "Music.wav" the
// music, and every other file is an effect named by its file name. Effects
// are found ignoring case; a missing one is reported and skipped, never fatal.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AudioSource;

class AudioManager : public Component {
public:
    static constexpr float FoundationInterval = 0.25f;
    static constexpr float WinFadeSeconds = 0.3f;
    static constexpr float MusicVolume = 0.35f;

    std::vector<AudioClipPtr> sounds;
    std::vector<AudioClipPtr> FoundationSound;
    AudioSource* fxAudioSource = nullptr;
    AudioSource* winAudioSource = nullptr;
    int FoundationSoundIndex = 0;
    float FoundationSoundTime = FoundationInterval;  // the first landing sounds at once
    bool isSoundOn = true;
    bool isMusicOn = false;
    AudioClipPtr musicClip;
    AudioSource* musicAudioSource = nullptr;
    // True while the how-to-win demonstration runs (effects are muted then).
    std::function<bool()> isAutoPlay;
    // Loaded when the manager wakes, when set.
    std::string soundFolder;

    // The sound manager, or null when there is none.
    static AudioManager* Instance() { return instance.Get(); }
    // Play(name) on the sound manager, when there is one.
    static void PlaySound(const std::string& name);

    // Loads the clips of a sound folder (see above); returns how many loaded.
    int LoadFolder(const std::string& folder);

    void Play(const std::string& sound);
    void PlayFoundation();
    void PlayWin();
    void endWinSound();
    void SoundEffect(bool on) { isSoundOn = on; }
    void Music(bool on);

    void Awake() override;
    void Update() override;

private:
    AudioSource* AddSource(const std::string& name);
    static inline Handle<AudioManager> instance;
};
