#pragma once
// The game session's hooks (SessionHooks) over the parts of the game that
// hear of its start-up and of each game's end: the theme manager, the
// table's hand mode, the rating and ads managers, the exact solver's
// advisor, the leaderboard and the sound manager (which outlives scene loads).

#include "session/SessionHooks.h"

class AdsManager;
class ExactAdvisor;
class GameManager;
class LeaderboardLink;
class RatingManager;
class ThemesManager;

class SessionHooksLink : public SessionHooks {
public:
    struct Parts {
        ThemesManager& themes;
        GameManager& table;
        RatingManager& rating;
        AdsManager& ads;
        ExactAdvisor& advisor;
        LeaderboardLink& leaderboard;
    };
    explicit SessionHooksLink(Parts parts) : parts_(parts) {}

    void LoadThemes() override;
    void ApplyHandMode(bool leftHanded) override;
    void PreCheckRewardRating() override;
    void ApplySoundSettings(bool sound, bool music) override;
    void PlayWinSound() override;
    void SubmitWin(const CurrentGameState& game) override;
    void OnGameLost(const CurrentGameState& ended) override;
    void AdsPlayGame() override;

private:
    Parts parts_;
};
