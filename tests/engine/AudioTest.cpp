/*
 * Plays clips through an AudioSource on two devices: a silent one that records names and volumes,
 * and the SDL mixer on real files. Clips are loaded into an AudioLibrary and fetched by name, and
 * the engine's current device does the playing. A device set on the engine has to be taken off
 * again before it is destroyed, which the fixture does in TearDown and the mixer tests do in their
 * last lines.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Tween.h"
#include "engine/sdl/SdlMixerAudio.h"

namespace {
// A mono 16-bit PCM WAV of `samples` samples of a square wave.
void WriteWav(const std::string& path, int samples) {
    std::ofstream out(path, std::ios::binary);
    // The bytes go out in the host's order, which matches WAV's little-endian fields on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 2 per
    // sample, so 22050 samples give 44136.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // The sign flips every 50 samples, so a full wave takes 100 samples, about 220 Hz at this
    // rate.
    for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 8000 : -8000));
}
}  // namespace

class AudioTest : public EngineTest {
protected:
    SilentAudio silent;
    AudioSource* source = nullptr;
    void SetUp() override {
        engine.SetAudio(&silent);
        source = SceneObject::Create("music")->AddComponent<AudioSource>();
    }
    // silent belongs to the derived fixture and is destroyed before the base's engine, which must
    // not keep a pointer to it.
    void TearDown() override { engine.SetAudio(nullptr); }
};

TEST_F(AudioTest, SourcePlaysLoopsStopsAndPlaysOneShots) {
    AudioLibrary sounds;
    ASSERT_TRUE(sounds.Load("WinSound", "win.wav"));
    ASSERT_TRUE(sounds.Load("CardError", "error.wav"));
    source->SetClip(sounds.Get("WinSound"));
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->PlayOneShot(sounds.Get("CardError"), 0.5f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(silent.Played(), (std::vector<std::string>{"WinSound", "CardError"}));
    // Index 1 is the second sound played, the one-shot, whose volume is separate from the looping
    // clip's.
    EXPECT_FLOAT_EQ(silent.LastVolume(1), 0.5f);
}

TEST_F(AudioTest, FadeTweenLowersTheVoiceVolumeAndDisablingStops) {
    source->SetClip(silent.Load("Music", "m.wav"));
    source->SetLoop(true);
    source->Play();
    Tween::Fade(source, 0, 0.5f).SetEase(Ease::Linear);
    // Fifteen frames of 1/60 s are 0.25 s, half of the fade, so a linear ease stands at 0.5.
    engine.RunFrames(15);
    EXPECT_NEAR(silent.LastVolume(0), 0.5f, 1e-3f);
    engine.RunFrames(15);
    EXPECT_NEAR(source->Volume(), 0, 1e-6f);
    source->Object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, UnknownClipNameWarnsAndPlaysNothing) {
    AudioLibrary sounds;
    LogCapture capture;
    source->PlayOneShot(sounds.Get("Missing"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Sound not found: Missing"));
    EXPECT_TRUE(silent.Played().empty());
}

TEST_F(EngineTest, MixerPlaysWavFilesOnTheDummyDriver) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SdlMixerAudio mixer;
    if (!mixer.Ok()) GTEST_SKIP() << "no audio output here";
    engine.SetAudio(&mixer);
    TempFolder temp;
    WriteWav(temp.Path() + "/Button.wav", 22050);
    AudioLibrary sounds;
    EXPECT_EQ(sounds.LoadFolder(temp.Path()), 1);
    auto* source = SceneObject::Create("sfx")->AddComponent<AudioSource>();
    source->SetClip(sounds.Get("Button"));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    LogCapture capture;
    // A missing file is refused at load, whereas a damaged one that exists loads and fails at its
    // first play, as the next test shows.
    EXPECT_FALSE(sounds.Load("Bad", temp.Path() + "/none.wav"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Sound unreadable"));
    // The source goes first, with a frame to finish its destruction, while the mixer it played on
    // is still alive.
    Destroy(&source->Object());
    engine.RunFrame();
    engine.SetAudio(nullptr);
}

// The window opens the mixer after its first picture, so the clips made at
// boot on the silent device must play on the mixer; files decode when they
// first play, and a damaged one is reported then, once, and plays nothing.
TEST_F(EngineTest, ClipsMadeBeforeTheMixerOpensDecodeWhenTheyFirstPlay) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempFolder temp;
    WriteWav(temp.Path() + "/Button.wav", 22050);
    std::ofstream(temp.Path() + "/Broken.wav") << "not a sound";
    AudioLibrary sounds;
    ASSERT_EQ(sounds.LoadFolder(temp.Path()), 2) << "loaded on the silent device";
    SdlMixerAudio mixer;
    if (!mixer.Ok()) GTEST_SKIP() << "no audio output here";
    engine.SetAudio(&mixer);
    auto* source = SceneObject::Create("sfx")->AddComponent<AudioSource>();
    source->SetClip(sounds.Get("Button"));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();

    // This library loads with the mixer already in place, while the one above was filled on the
    // silent device.
    AudioLibrary late;
    ASSERT_TRUE(late.Load("Broken", temp.Path() + "/Broken.wav")) << "the mixer reads no file before it plays";
    LogCapture capture;
    source->SetClip(late.Get("Broken"));
    source->Play();
    // The second play must fail quietly, since the count below allows one warning for both.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    const auto lines = capture.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& line) { return line.text.find("Sound unreadable") != std::string::npos; }),
              1);
    Destroy(&source->Object());
    engine.RunFrame();
    engine.SetAudio(nullptr);
}
