// Sections: 1. result screen  2. its celebration  3. statistics screen

#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/DrawStats.h"
#include "screens/OverlayScreen.h"
#include "screens/Rotate.h"
#include "screens/ScreenArt.h"
#include "screens/SideScreensBuilder.h"
#include "screens/StatsScreen.h"
#include "uikit/SlicedImage.h"
#include "screens/PageFade.h"
#include "screens/UIManager.h"
#include "screens/VegasStats.h"
#include "screens/WinConfetti.h"
#include "screens/WinUI.h"

namespace {
constexpr Vector2 ResultPanel{900, 1160};
// Half the panel's height, 580, is its top edge, so the trophy and its rays are centred on that
// edge and stand half above the panel.
constexpr float TrophyY = ResultPanel.y / 2;

// --- 1. Result screen ---------------------------------------------------------------------

// One counter row: a light band with an icon, the figure's name and its value.
SceneObject* CounterRow(ScreenArt& art, SceneObject* screen, const char* name, const char* caption, const char* icon,
                        float y, Text** value) {
    // The row comes back as the result and its figure through value, since WinUI keeps both. Bands
    // of 132 are placed 160 apart by the caller (210, 50, -110), which leaves 28 between them.
    SlicedImage* band = art.Rounded(screen, name, {0, y}, {760, 132}, UiPalette::Choice, 36);
    band->SetTouchable(false);
    SceneObject* row = &band->Object();
    art.Icon(row, icon, {-300, 0}, 64, UiPalette::ChoiceOn);
    art.Label(row, "caption", caption, {-110, 0}, {300, 60}, 40, UiPalette::SoftInk, false, TextAlignment::Left);
    *value = art.Label(row, "value", "0", {150, 0}, {400, 80}, 60, UiPalette::Ink, true, TextAlignment::Right);
    return row;
}

// --- 2. Celebration -------------------------------------------------------------------------

// Soft golden rays turning behind the trophy.
SceneObject* Rays(ScreenArt& art, SceneObject* screen) {
    SceneObject* rays = SceneObject::Create("rays", screen);
    // The holder itself sits at the trophy's centre and the rays at its origin, so turning the
    // holder swings them around the trophy.
    rays->GetTransform().SetLocalPosition({0, TrophyY, 0});
    constexpr int Count = 12;
    for (int i = 0; i < Count; ++i) {
        Image* ray = art.Plain(rays, "ray", {0, 0}, {46, 720}, UiPalette::Accent.WithAlpha(0.22f));
        ray->SetTouchable(false);
        // A ray is a bar through the centre that reaches out on both sides, so half a circle is
        // enough: 12 bars at steps of 15 degrees, from 0 to 165, give 24 arms.
        ray->GetTransform().SetLocalRotation(180.0f / Count * static_cast<float>(i));
    }
    // At 18 degrees per second a full turn takes 20 seconds.
    rays->AddComponent<Rotate>()->degreesPerSecond = 18;
    return rays;
}

// Creates the holder of the confetti and gives it its pictures and tints. A picture that
// art.Resource does not find is left out, so the list holds only usable sprites but may be shorter
// than the names, or empty.
SceneObject* Confetti(ScreenArt& art, SceneObject* screen) {
    SceneObject* holder = SceneObject::Create("confetti", screen);
    auto* confetti = holder->AddComponent<WinConfetti>();
    for (const char* name : {"fx/particle_0", "fx/particle_2", "fx/spark", "fx/particle_1", "fx/particle_3"})
        if (SpritePtr sprite = art.Resource(name)) confetti->sprites.push_back(sprite);
    confetti->colors = {UiPalette::Accent, {1, 1, 1, 1}, {1, 0.55f, 0.5f, 1}, {0.6f, 0.9f, 1, 1},
                        {0.75f, 1, 0.7f, 1}};
    return holder;
}

// --- 3. Statistics screen -----------------------------------------------------------------------

constexpr Vector2 StatsPanel{920, 1320};
// Six rows of 112 at steps of 130 take 762 of this height; a seventh would not fit.
constexpr Vector2 StatsView{840, 820};

// One figure of a page: its name on the left, its value on the right.
Text* StatRow(ScreenArt& art, SceneObject* page, const char* caption, int row) {
    // Row 0 is centred at 325 and row 5 at -325, so six rows lie evenly around the page's centre
    // with gaps of 18. The row number is the place from the top.
    const float y = 325 - 130 * static_cast<float>(row);
    // The caption also serves as the band's object name, so rewording a caption renames the
    // object.
    SlicedImage* band = art.Rounded(page, caption, {0, y}, {800, 112}, UiPalette::Choice, 32);
    band->SetTouchable(false);
    art.Label(&band->Object(), "caption", caption, {-150, 0}, {420, 56}, 38, UiPalette::SoftInk, false,
              TextAlignment::Left);
    return art.Label(&band->Object(), "value", "0", {200, 0}, {320, 70}, 50, UiPalette::Ink, true,
                     TextAlignment::Right);
}

// Makes a page of the view's size. Its fade group is what PageFade drives; without it the page
// would stay visible next to its neighbours.
SceneObject* StatPage(SceneObject* content, const char* name) {
    SceneObject* page = SceneObject::Create(name, content);
    page->GetTransform().SetSize(StatsView);
    page->AddComponent<FadeGroup>();
    return page;
}

// Builds a page for one of the draw modes. The source is kept as a function and not called here,
// so the page can be built before there are figures, and reads them when it needs them.
DrawStats* DrawPage(ScreenArt& art, SceneObject* content, const char* name, std::function<const DrawStat*()> source) {
    SceneObject* page = StatPage(content, name);
    auto* stats = page->AddComponent<DrawStats>();
    stats->source = std::move(source);
    stats->GamePlayed = StatRow(art, page, "Games played", 0);
    stats->GameWon = StatRow(art, page, "Games won", 1);
    stats->HighScore = StatRow(art, page, "High score", 2);
    stats->FewestMove = StatRow(art, page, "Fewest moves", 3);
    stats->FastestWin = StatRow(art, page, "Fastest win", 4);
    stats->TotalTime = StatRow(art, page, "Total time", 5);
    return stats;
}

// Works like DrawPage with money figures in place of moves and times. It has five rows, the last
// centred at -195, so the sixth place stays empty.
VegasStats* VegasPage(ScreenArt& art, SceneObject* content, std::function<const VegasStat*()> source) {
    SceneObject* page = StatPage(content, "VegasStats");
    auto* stats = page->AddComponent<VegasStats>();
    stats->source = std::move(source);
    stats->GamePlayed = StatRow(art, page, "Games played", 0);
    stats->GameWon = StatRow(art, page, "Games won", 1);
    stats->HighScore = StatRow(art, page, "High score", 2);
    stats->MoneyWon = StatRow(art, page, "Money won", 3);
    stats->MoneyLose = StatRow(art, page, "Money lost", 4);
    return stats;
}

// Builds the three tabs, each tied to its own handler in UIManager. Their order must match the
// order in which BuildStatsScreen creates the pages.
void StatTabs(UIManager* ui, StatsScreen* stats, ScreenArt& art, SceneObject* screen) {
    SceneObject* tabs = SceneObject::Create("tabs", screen);
    auto* group = tabs->AddComponent<ToggleGroup>();
    struct Tab {
        const char* name;
        const char* caption;
        void (UIManager::*handler)(bool);
    };
    const Tab list[] = {{"stats-draw1", "Draw 1", &UIManager::StatDraw1Toggle},
                        {"stats-draw3", "Draw 3", &UIManager::StatDraw3Toggle},
                        {"stats-vegas", "Vegas", &UIManager::StatVegasToggle}};
    // Tabs of 256 centred at -280, 0 and 280 leave 24 between them.
    float x = -280;
    for (const Tab& tab : list) {
        Toggle* toggle = art.Choice(tabs, tab.name, tab.caption, "", "", {x, 450}, {256, 100});
        toggle->SetGroup(group);
        // The handler is copied out because tab refers to the local list, which is gone by the
        // time a tab is pressed.
        auto handler = tab.handler;
        // Both on and off are passed on, unlike the leaderboard's tabs, so the UIManager handlers
        // have to tell them apart.
        toggle->onValueChanged.AddListener([ui, handler](bool on) { (ui->*handler)(on); });
        stats->tabs.push_back(toggle);
        ui->RegisterButton(tab.name, &toggle->Object());
        x += 280;
    }
    // Marked without notifying, because the scroll view in stats->pages is only created after the
    // tabs.
    stats->tabs.front()->SetIsOnWithoutNotify(true);
}
}  // namespace

// Builds the win screen hidden, with the counters and buttons stored in WinUI for it to fill and
// show. Its backdrop does not close it, so a stray tap beside the panel leaves the result
// standing.
WinUI* BuildResultScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas) {
    SceneObject* screen = MakeOverlayScreen(ui, art, canvas, "Result", GameScreen::Result, ResultPanel, false);
    auto* result = screen->AddComponent<WinUI>();
    result->manager = ui;
    // The session is taken once, so it has to be in place in the manager before this screen is
    // built.
    result->session = ui->Session();

    // Behind the panel: the confetti, then the rays (both hidden until shown).
    SceneObject* confetti = Confetti(art, screen);
    // The frame already holds backdrop, shadow and panel at 0, 1 and 2. Moving the confetti to 1
    // and then the rays to 2 gives backdrop, confetti, rays, shadow, panel, so the panel covers
    // the lower part of both effects.
    confetti->SetSiblingIndex(1);
    SceneObject* rays = Rays(art, screen);
    rays->SetSiblingIndex(2);
    result->WinFxs = {confetti, rays};
    for (SceneObject* fx : result->WinFxs) fx->SetActive(false);

    // Corner radii of half the size, 118 and 100, turn the squares into circles. The ring has the
    // panel's colour and shows as a rim of 18 around the disc.
    art.Rounded(screen, "trophyRing", {0, TrophyY}, {236, 236}, UiPalette::Panel, 118)->SetTouchable(false);
    art.Rounded(screen, "trophyDisc", {0, TrophyY}, {200, 200}, UiPalette::Accent, 100)->SetTouchable(false);
    art.Icon(screen, "trophy", {0, TrophyY}, 112, UiPalette::OnAccent);
    art.Label(screen, "title", "You Win!", {0, 370}, {760, 90}, 72, UiPalette::Ink, true);
    MakeCloseButton(ui, art, screen, "result-close", {372, 500});

    // The address is used only during the call: CounterRow writes the new label into WinTime
    // before it returns.
    result->TimeGo = CounterRow(art, screen, "TimeGo", "Time", "play", 210, &result->WinTime);
    result->StepGo = CounterRow(art, screen, "StepGo", "Moves", "hint", 50, &result->WinStep);
    result->ScoreGo = CounterRow(art, screen, "ScoreGo", "Score", "star", -110, &result->WinScore);

    Button* newGame = art.Pill(screen, "result-newgame", WinUI::NewGameLabel, "", {0, -320}, {700, 130},
                               UiPalette::Accent, UiPalette::OnAccent);
    newGame->onClick.AddListener([ui] { ui->NewGameClick(); });
    result->newGameBtGo = &newGame->Object();
    result->newGameBtText = newGame->Object().GetComponentInChildren<Text>(true);
    ui->RegisterButton("result-newgame", result->newGameBtGo);

    Button* replay = art.Pill(screen, "result-replay", "Replay", "replay", {0, -475}, {700, 116}, UiPalette::Choice,
                              UiPalette::Ink);
    replay->onClick.AddListener([ui] { ui->ReplayDealClick(); });
    result->ReplayBt = replay;
    ui->RegisterButton("result-replay", &replay->Object());
    return result;
}

// Builds the statistics screen hidden: tabs first, then a scroll view with one page per tab. A
// swipe reports to StatScorllChange and a tab to its own handler, so UIManager is where the two
// are kept in step.
StatsScreen* BuildStatsScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas) {
    SceneObject* screen = MakeOverlayScreen(ui, art, canvas, "Statistics", GameScreen::Statistic, StatsPanel, true);
    auto* stats = screen->AddComponent<StatsScreen>();
    art.Label(screen, "title", "Statistics", {0, 570}, {700, 80}, 58, UiPalette::Ink, true);
    MakeCloseButton(ui, art, screen, "stats-close", {382, 570});
    StatTabs(ui, stats, art, screen);

    // The swipe area: a clear touchable rectangle carrying the scroll view.
    Image* area = art.Plain(screen, "StatScroll", {0, -10}, StatsView, Color::Clear());
    // The area reaches from 400 down to -420, so its upper edge just meets the lower edge of the
    // tabs (450 - 50); making it taller or moving it up would overlap them.
    SceneObject* view = &area->Object();
    stats->pages = view->AddComponent<PagedScrollView>();
    view->AddComponent<PageFade>()->view = stats->pages;
    SceneObject* content = SceneObject::Create("content", view);
    stats->pages->SetContent(content);
    stats->pages->onPageChanged.AddListener([ui](int page) { ui->StatScorllChange(page); });

    ScreenSession* session = ui->Session();
    // The pages become children 0, 1 and 2 in this order, which has to stay that of the tabs. Each
    // source captures the session pointer and returns the address of the player's own figures, so
    // later readings see current values; without a session it returns null, which the page has to
    // expect.
    stats->draw1 =
        DrawPage(art, content, "Draw1Stats", [session] { return session ? &session->Player().Draw1 : nullptr; });
    stats->draw3 =
        DrawPage(art, content, "Draw3Stats", [session] { return session ? &session->Player().Draw3 : nullptr; });
    stats->vegas = VegasPage(art, content, [session] { return session ? &session->Player().Vegas : nullptr; });

    // Placed at -560, the button's upper edge is at -505, well below the swipe area.
    Button* reset = art.Pill(screen, "stats-reset", "Reset statistics", "", {0, -560}, {560, 110},
                             UiPalette::Choice, UiPalette::Ink);
    reset->onClick.AddListener([ui] { ui->ResetStatsClick(); });
    ui->RegisterButton("stats-reset", &reset->Object());
    return stats;
}
