/*
 * Prepares the result screen when it is enabled, then runs its three counters in one tween
 * sequence. OnEnable first settles the button states and the scores for the game's mode, because
 * popupAnimation takes its start and end values from them. A daily win also looks up the day to
 * continue with. The tweens hold handles to their targets and do nothing once a target is gone.
 */
#include "screens/WinUI.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "daily/DailyCalendar.h"
#include "screens/UIManager.h"

namespace {
// The row swells by PunchScale and settles back while its counter runs.
TweenHandle PunchRow(SceneObject* row, float seconds) {
    Handle<SceneObject> target(row);
    return Tween::Value(0, 1, seconds, [target](float t) {
               if (!target) return;
               // Half a sine wave: the scale is 1 at the start, 1.1 at the middle and 1 again at
               // the end. Linear easing keeps the peak halfway.
               const float s = 1 + WinUI::PunchScale * std::sin(t * 3.14159265f);
               target->GetTransform().SetLocalScale({s, s, 1});
           })
        .SetEase(Ease::Linear);
}

// Sets the text only when the rounded value changes. The starting value counts as already shown,
// so the caller must write it first; with from equal to to, the text is not touched at all.
TweenHandle Count(Text* text, int from, int to, float seconds, std::string (*format)(int)) {
    Handle<Text> target(text);
    auto shown = std::make_shared<int>(from);
    return Tween::Value(static_cast<float>(from), static_cast<float>(to), seconds, [target, shown, format](float v) {
               const int value = static_cast<int>(std::lround(v));
               if (!target || value == *shown) return;
               *shown = value;
               target->SetText(format(value));
           })
        .SetEase(Ease::OutQuad);
}

std::string Plain(int value) { return std::to_string(value); }
}  // namespace

void WinUI::OnEnable() {
    if (manager) manager->SetInputBlocked(false);
    if (session) session->SetStockInteractable(false);
    if (newGameBtText) newGameBtText->SetText(NewGameLabel);
    if (newGameBtGo) newGameBtGo->SetActive(true);
    const gamesModeState mode = session ? session->GameState().ModeStates : gamesModeState::Random;
    if (mode == gamesModeState::Vegas) {
        if (ReplayBt) ReplayBt->SetInteractable(false);
        const int balance = session->Player().Vegas.Bankroll();
        const int game = Score;
        TotalScore = balance;
        // Turns the game's own result into a bankroll before and after. With a balance of 120 and
        // a game score of 50, the counter runs from 70 to 120.
        Score = balance - game;
    } else if (ReplayBt) {
        ReplayBt->SetInteractable(true);
    }
    popupAnimation();
    if (mode == gamesModeState::Daily) ChooseContinueDay();
    for (SceneObject* fx : WinFxs)
        if (fx) fx->SetActive(true);
}

void WinUI::ChooseContinueDay() {
    if (newGameBtText) newGameBtText->SetText(ContinueLabel);
    const PlayerStat& player = session->Player();
    // Solved days are kept apart for draw one and draw three, so the search uses the list of the
    // current setting.
    const auto& statuses = player.setting.Draw1 ? player.dailyDatas.Draw1Statuses : player.dailyDatas.Draw3Statuses;
    const std::optional<CalendarDay> next = DailyCalendar::GetContinueDay(statuses, session->DayPlaying(), session->Today());
    if (next && manager) manager->SetDayPick(*next);
    // With no day left to continue with, the button is hidden; OnEnable shows it again next time.
    if (!next && newGameBtGo) newGameBtGo->SetActive(false);
}

void WinUI::OnDisable() {
    for (SceneObject* fx : WinFxs)
        if (fx) fx->SetActive(false);
}

void WinUI::OnDestroy() { sequenceResult.Kill(); }

void WinUI::KillSequenceResult() {
    // Running the old sequence to its end brings a half-swollen row back to normal scale before a
    // new one starts.
    if (sequenceResult.IsActive()) sequenceResult.Complete();
    sequenceResult = {};
}

void WinUI::popupAnimation() {
    if (WinTime) WinTime->SetText("00:00");
    if (WinStep) WinStep->SetText("0");
    if (WinScore) WinScore->SetText(std::to_string(Score));
    KillSequenceResult();
    sequenceResult = Tween::Sequence();
    // Append starts a step after the previous one and Join runs alongside it, so three rows of 0.6
    // s take 1.8 s.
    sequenceResult.Append(PunchRow(TimeGo, CountSeconds));
    sequenceResult.Join(Count(WinTime, 0, PlayTime, CountSeconds, &UIManager::ClockText));
    sequenceResult.Append(PunchRow(StepGo, CountSeconds));
    sequenceResult.Join(Count(WinStep, 0, Step, CountSeconds, &Plain));
    sequenceResult.Append(PunchRow(ScoreGo, CountSeconds));
    sequenceResult.Join(Count(WinScore, Score, TotalScore, CountSeconds, &Plain));
}
