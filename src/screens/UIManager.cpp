/*
 * Turns calls from the session, the buttons and the back key into changes of the pieces drawn over
 * the table. The pieces arrive through Attach and may be missing, so the methods test a piece
 * before using it and do nothing without it. Opening and closing goes through the screen stack,
 * and screens call back into CheckPauseGame, which settles the pause flag a little later. The
 * clock is refreshed by a routine begun in Start, while other texts change only when their setter
 * is called. Mode, day and difficulty are kept here because they share one line.
 */
#include "screens/UIManager.h"

#include "daily/DailyUI.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "screens/AudioManager.h"
#include "screens/EdgeAnchor.h"
#include "screens/PopUpDialog.h"
#include "screens/ScreenArt.h"
#include "screens/UiAnimation.h"
#include "services/Async.h"

namespace {
std::string TwoDigits(int value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

bool IsShown(const SceneObject* object) { return object && object->ActiveSelf(); }
}  // namespace

std::string UIManager::ClockText(int totalSeconds) {
    // Hours appear only when there are any: 59 gives "00:59", 3725 gives "01:02:05".
    int hours = totalSeconds / 3600;
    int minutes = totalSeconds % 3600 / 60;
    int seconds = totalSeconds % 60;
    std::string text = TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return hours == 0 ? text : TwoDigits(hours) + ":" + text;
}

std::string UIManager::DayText(CalendarDay day) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    unsigned month = unsigned(day.month());
    // A month outside 1 to 12 gives an empty name instead of reading past the table.
    std::string name = month >= 1 && month <= 12 ? months[month - 1] : "";
    return name + " " + std::to_string(unsigned(day.day()));
}

std::string UIManager::WrapWords(const std::string& text, size_t width) {
    std::string wrapped, line, word;
    // Moves the finished word onto the line, breaking first if it would not fit with its space. At
    // width 10, "one two" holds 7, and "three" would make 13, so it starts a new line. An empty
    // line takes a word of any length, which is why long words stay whole. Lengths are counted in
    // bytes.
    auto flushWord = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            wrapped += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            // Several spaces in a row become one, since flushing an empty word does nothing.
            flushWord();
        } else if (c == '\n') {
            flushWord();
            // Written even when the line is empty, so blank lines in the text survive.
            wrapped += line + "\n";
            line.clear();
        } else {
            word += c;
        }
    }
    // The last word has no separator after it to flush it.
    flushWord();
    return wrapped + line;
}

CurrentGameState* UIManager::Game() const { return session_ ? &session_->GameState() : nullptr; }

TableControls::Offers UIManager::Offered() const {
    // The flags are spelled out because a default Offers has them all on.
    return table_ ? table_->Offered() : TableControls::Offers{false, false, false, false, false};
}

// --- 1. Lifecycle and back key --------------------------------------------------------

void UIManager::Start() { StartRoutine(TimeDisplay()); }

Routine UIManager::TimeDisplay() {
    while (true) {
        // Outside play the last time stays on display; the cast drops fractions of a second.
        if (CurrentGameState* game = Game(); game && game->isPlaying) CaculateTime(static_cast<int>(game->PlayTime));
        co_await Seconds(1);
    }
}

// The top screen takes the key; with none open it stops the demonstration,
// or asks whether to leave the game.
void UIManager::Update() {
    // The key is tested first because Back() acts on the top screen; the other way round it would
    // run every frame.
    if (!Input::GetKeyUp(KeyCode::Escape) || screens_.Back()) return;
    if (IsShown(parts_.autoPlayBar)) {
        AutoPlayStop();
        return;
    }
    // The answers are swapped on purpose: the dialog's yes action carries "No" and just closes it,
    // while its no action carries "Yes" and quits.
    ShowPopUp("Do you wish to exit the game?", "Exit Game", [this] { DoNoThing(); }, [this] { QuitGame(); }, "No",
              "Yes");
}

void UIManager::QuitGame() {
    Log::Info("quit");
    // The session is told before the app is ended, while it can still save.
    if (session_) session_->OnQuitGame();
    if (quitApp_) {
        quitApp_();
    } else if (Engine* engine = Engine::Current()) {
        engine->Quit();
    }
}

// --- 2. Screens and the pop-up dialog -----------------------------------------------------

void UIManager::SettingButtonClick(SceneObject* screen) {
    if (!screen) return;
    // Read before everything is closed; afterwards the screen could look closed and the same click
    // would open it again.
    bool wasOpen = screen->ActiveSelf();
    DisableAllSideUI();
    if (wasOpen) {
        ScreenStack::Close(screen, true);
    } else {
        PlaySound("OpenUI");
        ScreenStack::Open(screen);
    }
    if (CurrentGameState* game = Game()) {
        ShowLeaderBoardButton(game->ModeStates);
        if (game->isWin) ShowAutoComplete(false);
    }
}

void UIManager::ShowLeaderBoardButton(gamesModeState mode) {
    if (!parts_.leaderboardButton) return;
    // Asked anew on each call, so the button follows the network only when the mode is set or a
    // screen is toggled.
    const bool reachable = isNetworkReachable_ && isNetworkReachable_();
    parts_.leaderboardButton->SetActive(mode == gamesModeState::Winning && reachable);
}

void UIManager::DisableAllSideUI() {
    ShowAutoComplete(false);
    if (parts_.autoPlayBar) parts_.autoPlayBar->SetActive(false);
    screens_.CloseAllButDialog();
}

void UIManager::ShowPopUp(const std::string& text, const std::string& title, std::function<void()> actionYes,
                          std::function<void()> actionNo, const std::string& yesText, const std::string& noText) {
    if (parts_.dialog) parts_.dialog->Ask(text, title, std::move(actionYes), std::move(actionNo), yesText, noText);
}

void UIManager::ShowPopUp(const std::string& text, const std::string& title, std::function<void()> actionYes,
                          const std::string& yesText) {
    if (parts_.dialog) parts_.dialog->Tell(text, title, std::move(actionYes), yesText);
}

void UIManager::DoNoThing() {
    if (parts_.dialog) parts_.dialog->Close();
}

void UIManager::CheckPauseGame() {
    // The manager or its session may be gone when the call runs, so both are tested then. The open
    // screens are also read at that point: closing one screen and opening another in one click
    // ends in a single final state, with no brief resume between them.
    Handle<UIManager> self(this);
    Async::Call([self] {
        if (self && self->session_) self->session_->SetPause(self->AnyScreenOpen());
    });
}

void UIManager::SetFooterRaise(float units) {
    for (EdgeAnchor* anchor : parts_.footerAnchors) {
        anchor->raise = units;
        anchor->Apply();
    }
}

float UIManager::FooterRaise() const {
    // SetFooterRaise gives each anchor the same value, so the first can answer for the rest; no
    // anchors means 0.
    return parts_.footerAnchors.empty() ? 0 : parts_.footerAnchors.front()->raise;
}

void UIManager::SetFooterShown(bool shown) {
    if (parts_.footer) parts_.footer->SetActive(shown);
}

// --- 3. Heads-up display -----------------------------------------------------------------

void UIManager::SetInputBlocked(bool blocked) {
    if (parts_.inputBlocker) parts_.inputBlocker->SetActive(blocked);
}

bool UIManager::InputBlocked() const { return IsShown(parts_.inputBlocker); }

void UIManager::ShowAnnouncement(const std::string& text) {
    FadeGroup* group = parts_.announcement;
    if (!group) return;
    // A delayed fade left from an earlier announcement would otherwise hide the new text too soon.
    StopRoutine(announcementFade_);
    if (parts_.announcementText) parts_.announcementText->SetText(text);
    group->Object().SetActive(true);
    // A fade-out still running would work against the new fade-in and switch the line off at its
    // end.
    Tween::Kill(&group->Object());
    group->SetAlpha(0);
    Tween::Fade(group, 1, AnnouncementFadeIn);
}

void UIManager::HideAnnouncement(float seconds) {
    FadeGroup* group = parts_.announcement;
    if (!group) return;
    // Switched off only once the fade is over, or the line would vanish at once.
    Tween::Fade(group, 0, seconds).OnComplete([group] { group->Object().SetActive(false); });
}

Routine UIManager::FadeOutLater(float seconds) {
    co_await Seconds(seconds);
    HideAnnouncement(AnnouncementFadeIn);
}

void UIManager::ShowAutoComplete(bool shown) {
    if (parts_.autoComplete) parts_.autoComplete->SetActive(shown);
}

// A check for a desk that can still be won, a cross for one that cannot.
void UIManager::SetWinnableMark(const std::string& state) {
    Text* mark = parts_.winnableMark;
    if (!mark) return;
    // Any state other than "yes" or "no" clears the mark, and the colour then has nothing to show
    // on.
    mark->SetText(state == "yes" ? "\u2713" : state == "no" ? "\u2717" : "");
    mark->SetColor(state == "yes" ? UiPalette::Winnable : UiPalette::Unwinnable);
}

void UIManager::ShowSlipOffer(bool shown) {
    if (parts_.slipOffer) parts_.slipOffer->SetActive(shown);
}

void UIManager::PlaySound(const std::string& name) { AudioManager::PlaySound(name); }

void UIManager::PlayFoundation() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayFoundation();
}

void UIManager::CaculateTime(int totalSeconds) {
    if (parts_.time) parts_.time->SetText(ClockText(totalSeconds));
}

void UIManager::UpdateStep() {
    if (parts_.moves && Game()) parts_.moves->SetText("Move " + std::to_string(Game()->Step));
}

void UIManager::SetScoreText(const std::string& text) {
    if (parts_.score) parts_.score->SetText(text);
}

void UIManager::SetGamemodeText(gamesModeState mode) {
    const char* label = "random";
    switch (mode) {
        case gamesModeState::Random: label = "random"; break;
        case gamesModeState::Winning: label = "Winning"; break;
        case gamesModeState::Vegas: label = "Vegas"; break;
        case gamesModeState::Daily: label = "daily"; break;
    }
    if (parts_.mode) parts_.mode->SetText(label);
    // Must be set before ShowModeDetail, which reads it to decide whether the day is shown.
    // SetDayPick does not redraw the line, so a new day has to be set before the mode.
    dailyMode_ = mode == gamesModeState::Daily;
    ShowLeaderBoardButton(mode);
    ShowModeDetail();
}

void UIManager::SetDifficultyText(const std::string& word) {
    difficultyWord_ = word;
    ShowModeDetail();
}

// The line under the mode: the daily deal's day and the deal's difficulty,
// "Mar 3 \u00b7 Hard", either alone, or nothing.
void UIManager::ShowModeDetail() {
    Text* line = parts_.modeDetail;
    if (!line) return;
    std::string detail = dailyMode_ ? DayText(dayPick_) : "";
    if (!detail.empty() && !difficultyWord_.empty()) detail += " \u00b7 ";
    detail += difficultyWord_;
    line->SetText(detail);
    // The whole row goes when there is nothing to say, not just its text.
    if (SceneObject* row = line->Object().Parent()) row->SetActive(!detail.empty());
}

void UIManager::SetReplayInteractable(bool interactable) {
    if (parts_.replay) parts_.replay->SetInteractable(interactable);
}

void UIManager::StartDailyCalendars() {
    if (parts_.daily) parts_.daily->StartCalendars();
}

void UIManager::MarkDailyDone(CalendarDay day) {
    if (parts_.daily) parts_.daily->MarkDailyDone(day);
}

// --- 4. Script access ----------------------------------------------------------------------

void UIManager::RegisterButton(const std::string& name, SceneObject* button) {
    // Registering a name again replaces the earlier button. A handle is kept, not ownership, so
    // the map does not keep a button alive.
    buttons_[name] = Handle<SceneObject>(button);
}

SceneObject* UIManager::FindButton(const std::string& name) const {
    auto found = buttons_.find(name);
    return found == buttons_.end() ? nullptr : found->second.Get();
}

std::vector<std::string> UIManager::ButtonNames() const {
    std::vector<std::string> names;
    // Names whose object is gone are left out; the rest come in the map's sorted order.
    for (const auto& [name, button] : buttons_)
        if (button) names.push_back(name);
    return names;
}

std::string UIManager::PopUpTitleText() const { return parts_.dialog ? parts_.dialog->Title() : ""; }

std::string UIManager::PopUpMessage() const { return parts_.dialog ? parts_.dialog->Message() : ""; }
