/*
 * Keeps the overlay screens in two lists. screens_ holds one entry per kind in a fixed order and
 * serves lookups and name listings; opened_ holds the order of showing, is fed by Shown and Hidden
 * as screens report themselves, and decides which screen is on top. Whether a screen is open is
 * read from its active flag each time and not stored here, so Top and the queries test that flag
 * on what the lists give them.
 */
#include "screens/ScreenStack.h"

#include <algorithm>
#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/ui/FadeGroup.h"
#include "screens/UiAnimation.h"

namespace {
// The order of the open screens' names in the dump and the scripts.
constexpr GameScreen ListOrder[] = {GameScreen::GameMode,  GameScreen::DailyChallenge, GameScreen::Statistic,
                                    GameScreen::Settings,  GameScreen::Leaderboard,    GameScreen::PlayerName,
                                    GameScreen::Themes,    GameScreen::Tutorial,       GameScreen::PopUp,
                                    GameScreen::Result};

// A kind missing from ListOrder gets rank 10, the list's length, and so sorts after the listed
// ones.
size_t Rank(GameScreen kind) {
    const auto* found = std::find(std::begin(ListOrder), std::end(ListOrder), kind);
    return static_cast<size_t>(std::distance(std::begin(ListOrder), found));
}

bool IsShown(const SceneObject* screen) { return screen && screen->ActiveSelf(); }
}  // namespace

void ScreenStack::Add(SceneObject& screen, GameScreen kind) {
    std::erase_if(screens_, [kind](const Entry& entry) { return entry.kind == kind; });
    // Inserting before the first higher rank keeps the order whatever the order of calls: Settings
    // (3) added after GameMode (0) and PopUp (8) lands between them.
    auto at = std::find_if(screens_.begin(), screens_.end(),
                           [kind](const Entry& entry) { return Rank(entry.kind) > Rank(kind); });
    screens_.insert(at, {&screen, kind});
}

SceneObject* ScreenStack::Find(GameScreen kind) const {
    for (const Entry& entry : screens_)
        if (entry.kind == kind) return entry.screen.Get();
    return nullptr;
}

bool ScreenStack::IsDialog(const SceneObject& screen) const { return &screen == Find(GameScreen::PopUp); }

void ScreenStack::Open(SceneObject* screen) {
    if (!screen) return;
    if (UiAnimation* fade = screen->GetComponent<UiAnimation>())
        fade->Show();
    else
        screen->SetActive(true);
}

void ScreenStack::Close(SceneObject* screen, bool sound) {
    if (!screen) return;
    if (UiAnimation* fade = screen->GetComponent<UiAnimation>())
        fade->Disable(sound);
    else
        screen->SetActive(false);
}

void ScreenStack::CloseAllButDialog() {
    // A Hidden report during closing changes opened_, not the list walked here.
    for (const Entry& entry : screens_)
        if (entry.kind != GameScreen::PopUp && IsShown(entry.screen.Get())) Close(entry.screen.Get(), true);
}

void ScreenStack::Shown(SceneObject& screen) {
    // Drops an earlier mention first, so a screen shown twice is listed once, at the end.
    Hidden(screen);
    opened_.push_back(&screen);
}

void ScreenStack::Hidden(const SceneObject& screen) {
    std::erase_if(opened_, [&screen](const Handle<SceneObject>& opened) { return opened.Get() == &screen; });
}

bool ScreenStack::AnyOpen() const {
    return std::any_of(screens_.begin(), screens_.end(),
                       [](const Entry& entry) { return IsShown(entry.screen.Get()); });
}

bool ScreenStack::DialogOpen() const { return IsShown(Find(GameScreen::PopUp)); }

std::vector<std::string> ScreenStack::OpenNames() const {
    std::vector<std::string> open;
    for (const Entry& entry : screens_)
        if (IsShown(entry.screen.Get())) open.push_back(entry.screen->Name());
    return open;
}

// The last shown dialog that is still open, else the last shown screen; a
// screen opened before its report was wired counts below those.
SceneObject* ScreenStack::Top() const {
    // The first pass accepts the dialog alone, the second any open screen; entries no longer
    // active are passed over.
    for (bool dialogs : {true, false})
        for (auto opened = opened_.rbegin(); opened != opened_.rend(); ++opened)
            if (SceneObject* screen = opened->Get(); IsShown(screen) && (!dialogs || IsDialog(*screen)))
                return screen;
    for (auto entry = screens_.rbegin(); entry != screens_.rend(); ++entry)
        if (IsShown(entry->screen.Get())) return entry->screen.Get();
    return nullptr;
}

bool ScreenStack::Back() {
    SceneObject* top = Top();
    if (!top) return false;
    const FadeGroup* group = top->GetComponent<FadeGroup>();
    // At alpha 0 nothing is closed, yet the result is true, so the key counts as used and does not
    // reach the game.
    if (!group || group->Alpha() != 0) Close(top, true);
    return true;
}
