/*
 * Sorts the clips of a sound folder into effects, a numbered foundation sequence, a win clip and a
 * music clip, and plays them through three audio sources. Awake settles which manager is the
 * single instance, creates the sources that were not supplied, then loads the folder. Effects and
 * foundation sounds share one source as one-shots, while the win clip and the music have their
 * own, so each can be faded or stopped alone. Update only advances the timer that spaces
 * foundation sounds.
 */
#include "screens/AudioManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace {
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The unsigned char parameters matter too: std::tolower is undefined for negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The n of "Foundation<n>", or -1 for any other name.
int FoundationNumber(const std::string& name) {
    const std::string prefix = "Foundation";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    const std::string digits = name.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) return -1;
    // Six digits at most keep std::stoi within int. "Foundation12" gives 12; "Foundation1234567"
    // gives -1 and is then loaded as an ordinary effect.
    return digits.size() > 6 ? -1 : std::stoi(digits);
}
}  // namespace

void AudioManager::PlaySound(const std::string& name) {
    if (AudioManager* manager = Instance()) manager->Play(name);
}

void AudioManager::Awake() {
    if (instance && instance.Get() != this) {
        Destroy(&Object());
        return;
    }
    instance = Handle<AudioManager>(this);
    DontDestroyOnLoad(&Object());
    if (!fxAudioSource) fxAudioSource = AddSource("Effects");
    if (!winAudioSource) winAudioSource = AddSource("Win");
    if (!musicAudioSource) musicAudioSource = AddSource("Music");
    musicAudioSource->SetLoop(true);
    // Comes after the sources are made, because LoadFolder puts the win clip straight on
    // winAudioSource.
    if (!soundFolder.empty()) LoadFolder(soundFolder);
}

AudioSource* AudioManager::AddSource(const std::string& name) {
    return SceneObject::Create(name, &Object())->AddComponent<AudioSource>();
}

int AudioManager::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    Engine* engine = Engine::Current();
    if (!engine) return 0;
    std::error_code error;
    std::vector<fs::path> files;
    // With an error code, a folder that can't be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg") files.push_back(entry.path());
    if (error) Log::Warning("Sound folder unreadable: " + folder);
    // Directory order is unspecified. Sorting fixes which clip Play finds first when two names
    // differ only in case.
    std::sort(files.begin(), files.end());

    // Ordered by number, since by name "Foundation10" would sort before "Foundation2". Two files
    // with the same number, such as 1 and 01, both count as loaded, but the later one takes the
    // place.
    std::map<int, AudioClipPtr> foundation;
    int loaded = 0;
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        AudioClipPtr clip = engine->Audio().Load(name, file.string());
        if (!clip) continue;
        ++loaded;
        if (int n = FoundationNumber(name); n >= 0)
            foundation[n] = clip;
        else if (name == "Win")
            winAudioSource->SetClip(clip);
        else if (name == "Music")
            musicClip = clip;
        else
            sounds.push_back(clip);
    }
    for (auto& [n, clip] : foundation) FoundationSound.push_back(clip);
    return loaded;
}

void AudioManager::Update() {
    // The timer stops growing once it has passed the interval.
    if (FoundationSoundTime <= FoundationInterval) FoundationSoundTime += Time::DeltaTime();
}

void AudioManager::Play(const std::string& sound) {
    if ((isAutoPlay && isAutoPlay()) || !isSoundOn) return;
    auto found = std::find_if(sounds.begin(), sounds.end(),
                              [&](const AudioClipPtr& clip) { return clip && SameIgnoringCase(clip->name, sound); });
    if (found == sounds.end()) {
        Log::Warning("Sound: " + sound + " not found!");
        return;
    }
    if (fxAudioSource) fxAudioSource->PlayOneShot(*found);
}

void AudioManager::PlayFoundation() {
    // A landing less than 0.25 seconds after the last sounded one is dropped, not queued, and
    // doesn't advance the sequence.
    if (!isSoundOn || FoundationSoundTime < FoundationInterval || FoundationSound.empty()) return;
    FoundationSoundTime = 0;
    // The index and the list are both public, so the index may no longer fit the list.
    if (FoundationSoundIndex < 0 || static_cast<size_t>(FoundationSoundIndex) >= FoundationSound.size())
        FoundationSoundIndex = 0;
    if (fxAudioSource) fxAudioSource->PlayOneShot(FoundationSound[static_cast<size_t>(FoundationSoundIndex)]);
    FoundationSoundIndex = (FoundationSoundIndex + 1) % static_cast<int>(FoundationSound.size());
}

void AudioManager::PlayWin() {
    if (!isSoundOn || !winAudioSource) return;
    // endWinSound leaves the volume at 0, so tweens on the source's object are ended and the
    // volume is raised before the clip starts again.
    Tween::Kill(&winAudioSource->Object());
    winAudioSource->SetVolume(1);
    winAudioSource->Play();
}

void AudioManager::endWinSound() {
    if (!winAudioSource || !winAudioSource->IsPlaying()) return;
    AudioSource* source = winAudioSource;
    Tween::Fade(source, 0, WinFadeSeconds).OnComplete([source] { source->Stop(); });
}

void AudioManager::Music(bool on) {
    isMusicOn = on;
    if (!musicAudioSource) return;
    if (on && musicClip) {
        // Music that is already running goes on from where it is, so a repeated Music(true)
        // doesn't restart it.
        if (musicAudioSource->IsPlaying()) return;
        musicAudioSource->SetClip(musicClip);
        musicAudioSource->SetVolume(MusicVolume);
        musicAudioSource->Play();
    } else {
        musicAudioSource->Stop();
    }
}
