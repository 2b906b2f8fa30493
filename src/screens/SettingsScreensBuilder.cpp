// Sections: 1. settings screen  2. how-to-play screen

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/HowToPlayUI.h"
#include "screens/OverlayScreen.h"
#include "screens/PageFade.h"
#include "screens/ScreenArt.h"
#include "screens/SettingUI.h"
#include "screens/SideScreensBuilder.h"
#include "uikit/SlicedImage.h"
#include "screens/SwitchKnob.h"
#include "screens/UIManager.h"
#include "screens/UiAnimation.h"

namespace {
// --- 1. Settings screen ---------------------------------------------------------------------

constexpr Vector2 SettingsPanel{920, 1400};
// The switch track's width and height. The knob's travel is worked out from them, so a new size
// moves the knob's end points too.
constexpr Vector2 Track{124, 68};

// What the settings screen needs from a finished row: the toggle to listen to and the grey cover
// to fade.
struct Switch {
    Toggle* toggle;
    Image* cover;
};

// A settings row: icon, caption and a switch on the right. The green track
// shows through when the grey cover fades out (option on).
Switch SwitchRow(UIManager* ui, ScreenArt& art, SceneObject* screen, const char* name, const char* caption,
                 const char* icon, float y) {
    // The band is the whole row, 800 wide and 104 high. At the 110 spacing used by
    // BuildSettingsScreen, neighbouring rows are 6 apart.
    SlicedImage* band = art.Rounded(screen, name, {0, y}, {800, 104}, UiPalette::Choice, 32);
    SceneObject* row = &band->Object();
    art.Icon(row, icon, {-340, 0}, 56, UiPalette::ChoiceOn);
    art.Label(row, "caption", caption, {-90, 0}, {420, 56}, 40, UiPalette::Ink, false, TextAlignment::Left);
    // The green track is made first and the grey cover second, with the same place, size and
    // picture, because the cover has to lie over the track and hide it completely while the option
    // is off.
    Image* track = art.Plain(row, "track", {300, 0}, Track, UiPalette::ChoiceOn);
    track->SetSprite(art.Picture("toggle_track"));
    // Track, cover and knob take no touches, which leaves them to the row that carries the toggle.
    track->SetTouchable(false);
    Image* cover = art.Plain(row, "cover", {300, 0}, Track, {0.72f, 0.75f, 0.74f, 1});
    cover->SetSprite(art.Picture("toggle_track"));
    cover->SetTouchable(false);
    // The toggle sits on the row and not on the small track, with the band as its graphic, so the
    // whole row acts as the switch.
    auto* toggle = row->AddComponent<Toggle>();
    toggle->SetTargetGraphic(band);
    // The knob glides about the track's centre.
    SceneObject* knobHolder = SceneObject::Create("knobHolder", row);
    // The holder carries the offset to the track's centre, so the knob's own position is measured
    // from 0 and SwitchKnob needs no knowledge of where the track lies in the row.
    knobHolder->GetTransform().SetLocalPosition({300, 0, 0});
    Image* knob = art.Plain(knobHolder, "knob", {0, 0}, {56, 56}, Color::White());
    knob->SetSprite(art.Picture("toggle_knob"));
    knob->SetTouchable(false);
    auto* glide = knob->Object().AddComponent<SwitchKnob>();
    glide->toggle = toggle;
    // Half the difference of the track's sides: (124 - 68) / 2 = 28. A 56 wide knob moved 28 from
    // the centre reaches 56, which leaves 6 to the track's end at 62, the same margin as above and
    // below it.
    glide->travel = (Track.x - Track.y) / 2;
    // The row is registered under the same name as its scene object, so names must differ between
    // rows.
    ui->RegisterButton(name, row);
    return {toggle, cover};
}

// Adds a button that leads from settings to another screen. The click goes through OpenChild, so
// settings fades out before the child appears. Both pointers are captured as they are and must
// stay valid for as long as the button can be clicked.
Button* ChildButton(UIManager* ui, ScreenArt& art, SceneObject* screen, const char* name, const char* caption,
                    const char* icon, float y, SettingUI* settings, SceneObject* child) {
    Button* button = art.Pill(screen, name, caption, icon, {0, y}, {700, 110}, UiPalette::Choice, UiPalette::Ink);
    button->onClick.AddListener([settings, child] { settings->OpenChild(child); });
    ui->RegisterButton(name, &button->Object());
    return button;
}

// --- 2. How-to-play screen ---------------------------------------------------------------------

struct HowToPage {
    // The title is used twice, as the page's heading and as the name of its scene object.
    const char* title;
    const char* icon;
    const char* text;
};

// The order here is the page order, and the number of entries sets the number of pages and dots,
// so a page is added by adding an entry. The figures in the texts are plain words with no link to
// the scoring code; a change to the rules has to be made here as well.
const HowToPage HowToPages[] = {
    {"The goal", "trophy",
     "Move all 52 cards to the four foundations, one for each suit, from the Ace up to the King."},
    {"The piles", "mode",
     "Build the seven piles down in alternating colours: a red 9 on a black 10. Drag a card or a face-up run, or "
     "tap it to send it where it fits. Only a King may fill an empty pile."},
    {"Draw one or three", "newgame",
     "Tap the stock to turn cards onto the waste, one or three at a time: choose on the New Game screen or in "
     "Settings. Tap the empty stock to turn the waste over again."},
    {"Scoring", "star",
     "A card to a foundation scores 10, from the waste to a pile 5, and every card you turn face up 5. Taking a "
     "card back from a foundation costs 15, and every 15 seconds without a move costs 2. A fast win earns a time "
     "bonus."},
    {"Vegas", "trophy",
     "Each Vegas deal costs 52 and every card on a foundation pays 5. Your bankroll carries over from deal to "
     "deal. The stock can be turned over only a limited number of times."},
    {"Help on the way", "hint",
     "Undo takes back a move. Hint shows a useful one. When no card is left face down, Auto Complete finishes the "
     "game for you, and How to win plays a winning line of the deal."},
};

constexpr Vector2 HowToPanel{920, 1300};
// The size of the scrolling view and of each page in it. Centred at y 200, it covers y -20 to 420,
// between the title above and the dots below.
constexpr Vector2 HowToView{840, 440};
}  // namespace

// Builds the pages and links them with the dots both ways: a dot asks howTo for its page, and a
// page change in the view is passed to howTo. Call this before BuildSettingsScreen, which adds its
// How to Play button only if the manager already has this screen.
void BuildHowToPlayScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas) {
    SceneObject* screen = MakeOverlayScreen(ui, art, canvas, "HowToPlay", GameScreen::Tutorial, HowToPanel, true);
    auto* howTo = screen->AddComponent<HowToPlayUI>();
    art.Label(screen, "title", "How to Play", {0, 530}, {700, 80}, 58, UiPalette::Ink, true);
    MakeCloseButton(ui, art, screen, "howtoplay-close", {382, 530});

    // An invisible image gives the scrolling view its area on the panel.
    Image* area = art.Plain(screen, "pages", {0, 200}, HowToView, Color::Clear());
    SceneObject* view = &area->Object();
    howTo->horizontalScrollSnap = view->AddComponent<PagedScrollView>();
    // PageFade works from the scroll view's state, so it is handed the view that was just added to
    // the same object.
    view->AddComponent<PageFade>()->view = howTo->horizontalScrollSnap;
    SceneObject* content = SceneObject::Create("content", view);
    howTo->horizontalScrollSnap->SetContent(content);
    howTo->horizontalScrollSnap->onPageChanged.AddListener([howTo](int page) { howTo->ChangeEnd(page); });

    // The dots and pages below both follow this count, currently 6.
    const int count = static_cast<int>(std::size(HowToPages));
    const float dotGap = 90;
    for (int i = 0; i < count; ++i) {
        const HowToPage& page = HowToPages[i];
        SceneObject* object = SceneObject::Create(page.title, content);
        // Pages get a size but no position here; they are placed under the content object given to
        // the scroll view.
        object->GetTransform().SetSize(HowToView);
        // A fade group for each page allows it to be faded apart from its neighbours and from the
        // screen as a whole.
        object->AddComponent<FadeGroup>();
        // A corner radius of 130 is half of the 260 side, which turns the rounded square into a
        // circle.
        art.Rounded(object, "disc", {0, 60}, {260, 260}, UiPalette::Accent, 130)->SetTouchable(false);
        art.Icon(object, page.icon, {0, 60}, 150, UiPalette::OnAccent);
        art.Label(object, "title", page.title, {0, -150}, {800, 80}, 52, UiPalette::Ink, true);
        // The text isn't drawn on the page. It is wrapped at 36 and stored, so entry i of
        // howTo->text belongs to page i, just as entry i of howTo->buttons does.
        howTo->text.push_back(UIManager::WrapWords(page.text, 36));

        // Names and captions count from 1 while page indexes count from 0: the first dot is
        // "howtoplay-1" and goes to page 0.
        const std::string name = "howtoplay-" + std::to_string(i + 1);
        // Centres the row of dots on x 0. With 6 pages the first lies at (0 - 2.5) * 90 = -225 and
        // the last at 225. The casts come before the division, since whole-number division would
        // turn 2.5 into 2 and shift the row to the right.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * dotGap;
        Button* dot = art.Pill(screen, name, std::to_string(i + 1), "", {x, -80}, {70, 70}, UiPalette::ChoiceOn,
                               UiPalette::OnStrip);
        // The index is captured by value, so each dot keeps its own page after the loop has moved
        // on.
        dot->onClick.AddListener([howTo, i] { howTo->GoToPage(i); });
        howTo->buttons.push_back(dot);
        ui->RegisterButton(name, &dot->Object());
    }
    // One label outside the scrolling view serves all pages and starts blank. At 400 high around y
    // -350 it reaches up to -150, clear of the dots, whose lower edge is at -115.
    howTo->descriptionText =
        art.Label(screen, "description", "", {0, -350}, {820, 400}, 38, UiPalette::SoftInk);
}

// Builds the settings panel, hands the controls to SettingUI and returns it. ChangeHandMode is
// left unset, so the caller can supply it later; until then the left-hand switch changes only the
// setting. Switch positions aren't set here but when the screen is enabled.
SettingUI* BuildSettingsScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas) {
    SceneObject* screen = MakeOverlayScreen(ui, art, canvas, "Settings", GameScreen::Settings, SettingsPanel, true);
    auto* settings = screen->AddComponent<SettingUI>();
    settings->manager = ui;
    // The session pointer is taken once, so the manager must have its session before this screen
    // is built.
    settings->session = ui->Session();
    settings->canvasGroup = screen->GetComponent<FadeGroup>();
    // OpenChild uses this animation for the fade-out and manages without it if the overlay has
    // none.
    settings->uiAnimation = screen->GetComponent<UiAnimation>();
    art.Label(screen, "title", "Settings", {0, 610}, {700, 80}, 58, UiPalette::Ink, true);
    MakeCloseButton(ui, art, screen, "settings-close", {382, 610});

    // The rows step down by 110, from y 490 to -60. A new row needs its toggle and cover assigned
    // below and a matching bind in SettingUI::Wire.
    const Switch sound = SwitchRow(ui, art, screen, "sound", "Sound", "sound", 490);
    const Switch music = SwitchRow(ui, art, screen, "music", "Music", "music", 380);
    const Switch notes = SwitchRow(ui, art, screen, "notification", "Notifications", "notification", 270);
    const Switch left = SwitchRow(ui, art, screen, "lefthand", "Left-handed", "back", 160);
    const Switch draw = SwitchRow(ui, art, screen, "settings-draw3", "Draw three", "newgame", 50);
    const Switch winnable = SwitchRow(ui, art, screen, "winnable", "Winnable mark", "hint", -60);
    settings->SoundOn = sound.toggle;
    settings->SoundOnBg = sound.cover;
    settings->MusicOn = music.toggle;
    settings->MusicOnBg = music.cover;
    settings->NoticificationOn = notes.toggle;
    settings->NoticificationOnBg = notes.cover;
    settings->LeftHand = left.toggle;
    settings->LeftHandBg = left.cover;
    // Despite the field's name, on means draw three here, as the row's caption says.
    settings->Draw1 = draw.toggle;
    settings->Draw1Bg = draw.cover;
    settings->ShowWinnable = winnable.toggle;
    settings->ShowWinnableBg = winnable.cover;
    // This has to follow the assignments above: Wire skips null toggles without a word, so a
    // switch assigned afterwards would move but change nothing.
    settings->Wire();

    // A button is made only if its screen is already known to the manager, so the statistics and
    // how-to-play screens must be built first. If one is missing, its place stays empty and the
    // other button doesn't move up.
    if (SceneObject* stats = ui->Screen(GameScreen::Statistic))
        ChildButton(ui, art, screen, "stats", "Statistics", "stats", -200, settings, stats);
    if (SceneObject* howTo = ui->Screen(GameScreen::Tutorial))
        ChildButton(ui, art, screen, "howtoplay", "How to Play", "hint", -330, settings, howTo);

    art.Label(screen, "uidCaption", "Player", {-200, -560}, {300, 50}, 32, UiPalette::SoftInk, false,
              TextAlignment::Left);
    // The value stays blank until SettingUI::OnEnable fills it in. It is aligned right and the
    // caption left, so the pair spans x -350 to 350, the width of the buttons above.
    settings->uidText =
        art.Label(screen, "uid", "", {200, -560}, {300, 50}, 32, UiPalette::Ink, true, TextAlignment::Right);
    return settings;
}
