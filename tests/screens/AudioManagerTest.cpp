/*
 * Checks sound effects by the clip names the silent device records: lookup by name, the limit on
 * foundation sounds, muting, and the single manager.
 */
#include "ScreensFixture.h"
#include "engine/core/LogCapture.h"

TEST_F(ScreensTest, EffectsAreFoundIgnoringCaseAndAMissingOneIsReported) {
    audio->Play("button");
    EXPECT_EQ(Played(), std::vector<std::string>{"Button"});

    LogCapture capture;
    audio->Play("Fanfare");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Sound: Fanfare not found!"));
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(ScreensTest, FoundationLandingsWithin025SecondsGiveOneSound) {
    audio->PlayFoundation();
    Frames(6);  // 0.1 s
    audio->PlayFoundation();
    EXPECT_EQ(Played(), std::vector<std::string>{"Foundation0"});
    // Now 0.4 s after the first sound, past the limit. The suppressed landing did not use up a
    // clip number, so Foundation1 comes next.
    Frames(18);  // 0.3 s
    audio->PlayFoundation();
    EXPECT_EQ(Played(), (std::vector<std::string>{"Foundation0", "Foundation1"}));
}

TEST_F(ScreensTest, TheDemonstrationMutesEffectsButNotFoundationLandings) {
    session.game.isAutoPlay = true;
    audio->Play("Button");
    audio->PlayFoundation();
    EXPECT_EQ(Played(), std::vector<std::string>{"Foundation0"});
    audio->SoundEffect(false);
    // A third of a second, so the landing limit cannot be what keeps the next sound quiet.
    Frames(20);
    audio->PlayFoundation();
    audio->PlayWin();
    EXPECT_EQ(Played().size(), 1u) << "effects switched off";
}

TEST_F(ScreensTest, ASecondSoundManagerRemovesItself) {
    AudioManager* first = AudioManager::Instance();
    BuildAudio({}, data.Path());
    Frames(1);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<AudioManager>().size(), 1u);
}
