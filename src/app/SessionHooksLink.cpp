/*
 * Passes each event of the session to the one part that handles it, through references gathered in
 * Parts, which must outlive this object. Sound is the exception: its manager is looked up at each
 * call.
 */
#include "app/SessionHooksLink.h"

#include "app/LeaderboardLink.h"
#include "screens/AudioManager.h"
#include "services/AdsManager.h"
#include "services/RatingManager.h"
#include "session/ExactAdvisor.h"
#include "table/GameManager.h"
#include "table/HandMode.h"
#include "themes/ThemesManager.h"

void SessionHooksLink::LoadThemes() { parts_.themes.LoadThemes(); }

void SessionHooksLink::ApplyHandMode(bool leftHanded) { parts_.table.Parts().handMode->ChangeHandMode(leftHanded); }

void SessionHooksLink::PreCheckRewardRating() { parts_.rating.PreCheckRewardRating(); }

void SessionHooksLink::ApplySoundSettings(bool sound, bool music) {
    // With no sound manager the settings are dropped here, not kept for later.
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SoundEffect(sound);
        audio->Music(music);
    }
}

void SessionHooksLink::PlayWinSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayWin();
}

void SessionHooksLink::SubmitWin(const CurrentGameState& game) { parts_.leaderboard.SubmitWin(game); }

// The ended game goes to the solver's advisor; the table is not told.
void SessionHooksLink::OnGameLost(const CurrentGameState& ended) { parts_.advisor.GameLost(ended); }

void SessionHooksLink::AdsPlayGame() { parts_.ads.PlayGame(); }
