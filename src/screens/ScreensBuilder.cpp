// Sections: 1. canvases and anchors  2. heads-up strip  3. footer and what
// rests on it  4. demonstration bar  5. mode screen  6. pop-up dialog
// 7. entry points

#include "screens/ScreensBuilder.h"

#include <vector>

#include "daily/DailyScreenBuilder.h"
#include "daily/DailyUI.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/AudioManager.h"
#include "screens/AutoPlayPanel.h"
#include "screens/CanvasFit.h"
#include "screens/CinematicTool.h"
#include "screens/DailyLink.h"
#include "screens/EdgeAnchor.h"
#include "screens/GameModePanel.h"
#include "screens/OverlayScreen.h"
#include "screens/PageFade.h"
#include "screens/PopUpDialog.h"
#include "screens/ScreenArt.h"
#include "screens/SideScreensBuilder.h"
#include "uikit/CanvasCameraHelper.h"
#include "uikit/SlicedImage.h"
#include "screens/UIManager.h"

namespace {
// Heights in canvas units. Strips are anchored at half their height, and the things resting on the
// footer add 90 or 230 to FooterHeight, so changing it moves them along.
constexpr float HudHeight = 160;
constexpr float FooterHeight = 200;
// The heads-up strip: corner buttons at the edges, the labels inside them.
constexpr float HudButtonSize = 96;
// A corner button spans 430 to 526, 14 inside the strip's edge at 540. A 260 wide label column
// centred at 268 spans 138 to 398, so it stays 32 clear of the button.
constexpr float HudCornerX = 478;
constexpr float HudLabelX = 268;
constexpr float Width = 1080;

// The Build methods add objects under the canvas they are given and store in parts those the
// manager drives. A Builder lives for one BuildScreens call, while the click handlers run later,
// so these capture the manager, a screen or the table controls by pointer and not the builder
// itself.
struct Builder {
    UIManager* ui;
    const ScreensSetup& setup;
    ScreenArt art;
    ScreenParts parts;

    // --- 1. Canvases and anchors ----------------------------------------------------------
    SceneObject* MakeCanvas(const std::string& name, int order) {
        SceneObject* object = SceneObject::Create(name);
        object->AddComponent<Canvas>()->SetSortingOrder(order);
        object->AddComponent<CanvasFit>();
        object->AddComponent<CanvasCameraHelper>();
        return object;
    }

    // Returns the anchor so that the bottom pieces can be collected in parts.footerAnchors, the
    // list through which they are raised together; the top strip's anchor is not kept.
    EdgeAnchor* Anchor(SceneObject* object, EdgeAnchor::Edge edge, float offset, bool stretch) {
        auto* anchor = object->AddComponent<EdgeAnchor>();
        anchor->edge = edge;
        anchor->offset = offset;
        anchor->stretchWidth = stretch;
        return anchor;
    }

    void Register(const std::string& name, SceneObject* object) { ui->RegisterButton(name, object); }

    // --- 2. Heads-up strip ----------------------------------------------------------------
    void BuildHud(SceneObject* canvas) {
        Image* strip = art.Plain(canvas, "Hud", {0, 0}, {Width, HudHeight}, UiPalette::Strip);
        strip->SetTouchable(false);
        SceneObject* hud = &strip->Object();
        Anchor(hud, EdgeAnchor::Edge::Top, HudHeight / 2, true);
        // The screens reached from the table sit in the strip's corners, so the
        // footer keeps its room for the buttons that play.
        UIManager* m = ui;
        // A button is made just for a screen that the manager can already find, so the overlay
        // screens must be built before this strip. The handler keeps the screen pointer found now.
        if (SceneObject* settings = m->Screen(GameScreen::Settings))
            CornerButton(hud, "settings", "settings", -HudCornerX, [m, settings] { m->SettingButtonClick(settings); });
        if (SceneObject* daily = m->Screen(GameScreen::DailyChallenge))
            CornerButton(hud, "daily", "daily", HudCornerX, [m, daily] { m->SettingButtonClick(daily); });
        const Vector2 column{260, 56};
        parts.mode = art.Label(hud, "mode", "random", {-HudLabelX, 26}, column, 38, UiPalette::Accent, true,
                               TextAlignment::Left);
        // The detail text hangs under a holder of its own that starts inactive, so the line shows
        // once the holder is activated; filling in the text is not enough.
        SceneObject* day = SceneObject::Create("day", hud);
        day->GetTransform().SetLocalPosition({-HudLabelX, -30, 0});
        parts.modeDetail = art.Label(day, "dayText", "", {0, 0}, column, 32, UiPalette::OnStripSoft, false,
                                     TextAlignment::Left);
        day->SetActive(false);
        parts.time = art.Label(hud, "time", "00:00", {0, 0}, {280, 80}, 64, UiPalette::OnStrip, true);
        parts.score = art.Label(hud, "score", "Score 0", {HudLabelX, 26}, column, 38, UiPalette::OnStrip, true,
                                TextAlignment::Right);
        parts.moves = art.Label(hud, "moves", "Move 0", {HudLabelX, -30}, column, 32, UiPalette::OnStripSoft,
                                false, TextAlignment::Right);
        parts.winnableMark = art.Label(hud, "winnable", "", {HudLabelX + 148, -30}, {32, 56}, 30,
                                       UiPalette::Winnable, true);
    }

    // A round icon button in a corner of the heads-up strip.
    void CornerButton(SceneObject* hud, const std::string& name, const std::string& icon, float x,
                      std::function<void()> click) {
        SlicedImage* disc = art.Rounded(hud, name, {x, 0}, {HudButtonSize, HudButtonSize}, {1, 1, 1, 0.08f},
                                        HudButtonSize / 2);
        Image* picture = art.Icon(&disc->Object(), icon, {0, 0}, 60, UiPalette::OnStrip);
        auto* button = disc->Object().AddComponent<Button>();
        // Without its icon the button still has a graphic to act on, the disc.
        button->SetTargetGraphic(picture ? static_cast<Graphic*>(picture) : disc);
        button->onClick.AddListener(std::move(click));
        Register(name, &disc->Object());
    }

    // --- 3. Footer and what rests on it -----------------------------------------------------
    struct FooterEntry {
        // The name has three uses: it names the scene object, it is registered with the manager,
        // and BuildFooter finds the replay button by it.
        const char* name;
        const char* caption;
        const char* icon;
        std::function<void()> click;
    };

    // The order here is the footer's order from left to right. New and Replay are added
    // unconditionally, so the list holds at least two entries and BuildFooter can divide by its
    // size. Hint, Undo and the demonstration depend on what the table offers.
    std::vector<FooterEntry> FooterEntries() {
        UIManager* m = ui;
        std::vector<FooterEntry> entries;
        if (SceneObject* mode = m->Screen(GameScreen::GameMode))
            entries.push_back({"mode", "Mode", "mode", [m, mode] { m->SettingButtonClick(mode); }});
        entries.push_back({"newgame", "New", "newgame", [m] { m->NewGameClick(); }});
        entries.push_back({"replay", "Replay", "replay", [m] { m->ReplayDealClick(); }});
        if (setup.table.Offered().hint) entries.push_back({"hint", "Hint", "hint", [m] { m->HintsClick(); }});
        if (setup.table.Offered().undo) entries.push_back({"undo", "Undo", "undo", [m] { m->UndoClick(); }});
        if (setup.table.Offered().demonstration)
            entries.push_back({"howtowin", "How to win", "howtowin", [m] { m->AutoPlayClick(); }});
        return entries;
    }

    void BuildFooter(SceneObject* canvas) {
        Image* strip = art.Plain(canvas, "Footer", {0, 0}, {Width, FooterHeight}, UiPalette::Strip);
        SceneObject* footer = &strip->Object();
        parts.footer = footer;
        parts.footerAnchors.push_back(Anchor(footer, EdgeAnchor::Edge::Bottom, FooterHeight / 2, true));
        const std::vector<FooterEntry> entries = FooterEntries();
        // Five entries give slots of 1040 / 5 = 208, tiles capped at 176 and centres from -416 to
        // 416. Six give slots of 173.3 and tiles of 159.3, which keeps 14 between neighbours.
        const float slot = (Width - 40) / static_cast<float>(entries.size());
        const Vector2 tile{std::min(slot - 14, 176.0f), 172};
        for (size_t i = 0; i < entries.size(); ++i) {
            const float x = -(Width - 40) / 2 + slot * (static_cast<float>(i) + 0.5f);
            Button* button = art.Tile(footer, entries[i].name, entries[i].caption, entries[i].icon, {x, 0}, tile);
            button->onClick.AddListener(entries[i].click);
            Register(entries[i].name, &button->Object());
            // The std::string compares the characters; comparing the two pointers would test
            // addresses.
            if (std::string(entries[i].name) == "replay") parts.replay = button;
        }
    }

    // The offer after a lost game, in the auto-complete button's place (a lost desk offers no auto-complete).
    void BuildSlipOffer(SceneObject* canvas) {
        if (!setup.table.Offered().slipOffer) return;
        Button* button = art.Pill(canvas, "slipped", "See where it slipped", "", {0, 0}, {640, 116},
                                  UiPalette::Accent, UiPalette::OnAccent);
        // Points at the caller's controls, which setup refers to, so they must outlive the button;
        // setup itself is not captured.
        TableControls* table = &setup.table;
        button->onClick.AddListener([table] { table->SeeWhereItSlipped(); });
        // The centre is at 200 + 90 = 290 and the lower edge 58 below it at 232, so 32 units stay
        // free above the footer.
        parts.footerAnchors.push_back(Anchor(&button->Object(), EdgeAnchor::Edge::Bottom, FooterHeight + 90, false));
        parts.slipOffer = &button->Object();
        parts.slipOffer->SetActive(false);
        Register("slipped", parts.slipOffer);
    }

    void BuildAutoComplete(SceneObject* canvas) {
        if (!setup.table.Offered().autoComplete) return;
        UIManager* m = ui;
        Button* button = art.Pill(canvas, "autocomplete", "Auto Complete", "autocomplete", {0, 0}, {560, 116},
                                  UiPalette::Accent, UiPalette::OnAccent);
        button->onClick.AddListener([m] { m->AutoComplete(); });
        parts.footerAnchors.push_back(Anchor(&button->Object(), EdgeAnchor::Edge::Bottom, FooterHeight + 90, false));
        parts.autoComplete = &button->Object();
        parts.autoComplete->SetActive(false);
        Register("autocomplete", parts.autoComplete);
    }

    // The leaderboard's button, above the footer's left end.
    void BuildLeaderboardButton(SceneObject* canvas) {
        UIManager* m = ui;
        // Centred at -430, the disc ends at -382, clear of the 560 and 640 wide pills at the same
        // height, which start at -280 and -320.
        SlicedImage* disc = art.Rounded(canvas, "leaderboard", {-430, 0}, {HudButtonSize, HudButtonSize},
                                        UiPalette::Accent, HudButtonSize / 2);
        Image* picture = art.Icon(&disc->Object(), "trophy", {0, 0}, 60, UiPalette::OnAccent);
        auto* button = disc->Object().AddComponent<Button>();
        button->SetTargetGraphic(picture ? static_cast<Graphic*>(picture) : disc);
        // The screen is looked up at the click, not now, so this button is built whether or not a
        // leaderboard screen exists.
        button->onClick.AddListener([m] { m->SettingButtonClick(m->Screen(GameScreen::Leaderboard)); });
        parts.footerAnchors.push_back(Anchor(&disc->Object(), EdgeAnchor::Edge::Bottom, FooterHeight + 90, false));
        parts.leaderboardButton = &disc->Object();
        parts.leaderboardButton->SetActive(false);
        Register("leaderboard", parts.leaderboardButton);
    }

    void BuildAnnouncement(SceneObject* canvas) {
        SceneObject* line = SceneObject::Create("Announcement", canvas);
        line->GetTransform().SetSize({800, 96});
        parts.announcement = line->AddComponent<FadeGroup>();
        // The message lies over the table, so both the group and the pill behind the text let
        // touches through.
        parts.announcement->SetBlocksTouches(false);
        // Centred at 430 and 96 high, the line has its lower edge at 382, above the faces of the
        // pills below it, which reach up to 290 + 6 + 58 = 354.
        parts.footerAnchors.push_back(Anchor(line, EdgeAnchor::Edge::Bottom, FooterHeight + 230, false));
        art.Rounded(line, "pill", {0, 0}, {800, 96}, {0, 0, 0, 0.62f}, 48)->SetTouchable(false);
        parts.announcementText = art.Label(line, "text", "", {0, 0}, {760, 96}, 40, UiPalette::OnStrip, true);
        line->SetActive(false);
    }

    // --- 4. Demonstration bar -----------------------------------------------------------------
    Toggle* SpeedToggle(SceneObject* bar, ToggleGroup* group, const char* name, const char* caption,
                        const char* icon, const char* big, float x, std::function<void(bool)> handler) {
        // The same size as the Stop tile; the icon at 24 and the caption at -52 are what
        // ScreenArt::Tile works out for a height of 172, rounded, so the row lines up.
        const Vector2 size{176, 172};
        SlicedImage* face = art.Rounded(bar, name, {x, 0}, size, {1, 1, 1, 0.07f}, 28);
        SceneObject* object = &face->Object();
        SlicedImage* on = art.Rounded(object, "on", {0, 0}, size, {1, 1, 1, 0.24f}, 28);
        on->SetTouchable(false);
        // The big text stands in when no icon was built: "x2" passes an empty icon name and gets
        // "2x". "x1" passes no text, so a missing play picture leaves just the caption.
        if (!art.Icon(object, icon, {0, 24}, 68, UiPalette::OnStrip) && big)
            art.Label(object, "big", big, {0, 24}, {size.x, 80}, 56, UiPalette::OnStrip, true);
        art.Label(object, "caption", caption, {0, -52}, {size.x, 40}, 25, UiPalette::OnStripSoft, true);
        auto* toggle = object->AddComponent<Toggle>();
        toggle->SetTargetGraphic(face);
        toggle->SetCheckGraphic(on);
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener(std::move(handler));
        Register(name, object);
        return toggle;
    }

    void BuildAutoPlayBar(SceneObject* canvas) {
        if (!setup.table.Offered().demonstration) return;
        UIManager* m = ui;
        Image* strip = art.Plain(canvas, "AutoPlayBar", {0, 0}, {Width, FooterHeight}, UiPalette::Strip);
        SceneObject* bar = &strip->Object();
        parts.footerAnchors.push_back(Anchor(bar, EdgeAnchor::Edge::Bottom, FooterHeight / 2, true));
        auto* group = bar->AddComponent<ToggleGroup>();
        // Five slots of 208 put the centres at -416, -208, 0, 208 and 416. The first four hold
        // toggles of one group; the last holds Stop, a plain button outside it.
        const float slot = (Width - 40) / 5;
        auto at = [slot](int i) { return -(Width - 40) / 2 + slot * (static_cast<float>(i) + 0.5f); };
        parts.normalSpeed = SpeedToggle(bar, group, "x1", "Play", "play", nullptr, at(0),
                                        [m](bool b) { m->AutoPlay_Play(b); });
        SpeedToggle(bar, group, "x2", "Faster", "", "2x", at(1), [m](bool b) { m->AutoPlay_X2(b); });
        SpeedToggle(bar, group, "x4", "Fastest", "", "4x", at(2), [m](bool b) { m->AutoPlay_X4(b); });
        SpeedToggle(bar, group, "pause", "Pause", "pause", nullptr, at(3), [m](bool b) { m->AutoPlay_Pause(b); });
        Button* stop = art.Tile(bar, "stop", "Stop", "stop", {at(4), 0}, {176, 172});
        stop->onClick.AddListener([m] { m->AutoPlayStop(); });
        Register("stop", &stop->Object());
        // Reads parts.footer, so BuildFooter must have run before; otherwise the panel would be
        // given a null footer.
        bar->AddComponent<AutoPlayPanel>()->footer = Handle<SceneObject>(parts.footer);
        parts.autoPlayBar = bar;
        bar->SetActive(false);
    }

    // --- 5. Mode screen -----------------------------------------------------------------------
    SceneObject* Screen(SceneObject* canvas, const std::string& name, GameScreen kind, Vector2 panelSize,
                        bool backdropCloses) {
        return MakeOverlayScreen(ui, art, canvas, name, kind, panelSize, backdropCloses);
    }

    void SectionLabel(SceneObject* screen, const std::string& text, float y) {
        art.Label(screen, "section", text, {-20, y}, {800, 44}, 30, UiPalette::SoftInk, true, TextAlignment::Left);
    }

    void BuildModeScreen(SceneObject* canvas) {
        SceneObject* screen = Screen(canvas, "GameMode", GameScreen::GameMode, {920, 1120}, true);
        art.Label(screen, "title", "New Game", {0, 430}, {700, 80}, 58, UiPalette::Ink, true);
        MakeCloseButton(ui, art, screen, "mode-close", {372, 430});

        SectionLabel(screen, "CARDS TO DRAW", 320);
        auto* panel = screen->AddComponent<GameModePanel>();
        panel->manager = ui;
        auto* drawGroup = screen->AddComponent<ToggleGroup>();
        // Two boxes of 390 centred at -205 and 205 leave a gap of 20 and together span -400 to
        // 400, the width of the deal choices below.
        panel->draw1 = art.Choice(screen, "draw1", "Draw 1", "", "", {-205, 225}, {390, 116});
        panel->draw3 = art.Choice(screen, "draw3", "Draw 3", "", "", {205, 225}, {390, 116});
        // The group joins just the draw pair; the three deal toggles are given none here.
        panel->draw1->SetGroup(drawGroup);
        panel->draw3->SetGroup(drawGroup);

        SectionLabel(screen, "DEAL", 110);
        const Vector2 choice{800, 168};
        panel->random = art.Choice(screen, "random", "Random", "A deal near your level", "newgame", {0, 0}, choice);
        panel->winning =
            art.Choice(screen, "winning", "Winning", "A deal known to be winnable", "trophy", {0, -200}, choice);
        panel->vegas = art.Choice(screen, "vegas", "Vegas", "Pay 52, win 5 for each card", "star", {0, -400}, choice);
        // Called once the manager and the five toggles are set; any earlier, some of these fields
        // would not yet hold their toggle.
        panel->Wire();
        // The names must match those given to art.Choice above, as each toggle's object is found
        // again by its name.
        for (const char* name : {"draw1", "draw3", "random", "winning", "vegas"}) Register(name, screen->Find(name));
    }

    // The daily challenge screen: its contents come from the daily subsystem.
    void BuildDailyScreen(SceneObject* canvas) {
        SceneObject* screen =
            Screen(canvas, "DailyChallenge", GameScreen::DailyChallenge, DailyScreenLayout::Panel, true);
        MakeCloseButton(ui, art, screen, "daily-close", DailyScreenLayout::CloseAt);
        // The links are a component of the screen itself, so the reference handed to the daily
        // subsystem is not to a local that ends with this method.
        auto* links = screen->AddComponent<DailyLink>(setup.session, *ui);
        // The leading :: picks the free function; without it the name would resolve to this
        // member, which takes a canvas alone.
        DailyUI* daily = ::BuildDailyScreen(screen, DailyArtFrom(art), *links);
        PagedScrollView* pages = daily->horizontalScrollSnap;
        pages->Object().AddComponent<PageFade>()->view = pages;
        parts.daily = daily;
    }

    // --- 6. Pop-up dialog ---------------------------------------------------------------------
    void BuildPopUp(SceneObject* canvas) {
        // The false keeps a touch on the backdrop from closing the dialog, unlike the mode and
        // daily screens, so it waits for one of its buttons or the back key.
        SceneObject* screen = Screen(canvas, "PopUp", GameScreen::PopUp, {860, 580}, false);
        auto* dialog = screen->AddComponent<PopUpDialog>();
        dialog->title = art.Label(screen, "title", "", {0, 190}, {780, 70}, 52, UiPalette::Ink, true);
        dialog->text = art.Label(screen, "text", "", {0, 35}, {780, 170}, 36, UiPalette::SoftInk);
        // Both pills start without caption or icon; with no icon, Pill leaves the label centred
        // over the full width, whatever text it is given later.
        dialog->first = art.Pill(screen, "popup-yes", "", "", {-PopUpDialog::ButtonX, -170}, {360, 116},
                                 UiPalette::Accent, UiPalette::OnAccent);
        dialog->second = art.Pill(screen, "popup-no", "", "", {PopUpDialog::ButtonX, -170}, {360, 116},
                                  UiPalette::Choice, UiPalette::Ink);
        Register("popup-yes", &dialog->first->Object());
        Register("popup-no", &dialog->second->Object());
        parts.dialog = dialog;
    }

    void BuildBlocker(SceneObject* canvas) {
        SceneObject* blocker = SceneObject::Create("DisableInput", canvas);
        blocker->AddComponent<InputBlocker>();
        blocker->SetActive(false);
        parts.inputBlocker = blocker;
    }
};
}  // namespace

// --- 7. Entry points ---------------------------------------------------------------------------

UIManager* BuildScreens(const ScreensSetup& setup) {
    // Builds the whole interface and returns its manager. The order matters: the overlay screens
    // come first, since the heads-up strip and the footer look them up through the manager; the
    // footer comes before the demonstration bar, which refers to it; Attach waits until parts is
    // complete.
    SceneObject* holder = SceneObject::Create("UIManager");
    UIManager* ui = holder->AddComponent<UIManager>();
    ui->SetSession(&setup.session);
    ui->SetTable(setup.table);

    Builder build{ui, setup, {}, {}};
    // The sorting order comes from the number, not from the order of creation: with a base of 0
    // the strips are at 0, the screens at 10 and the blocker at 90.
    SceneObject* screens = build.MakeCanvas("ScreensCanvas", setup.sortingOrder + 10);
    build.BuildModeScreen(screens);
    build.BuildDailyScreen(screens);
    build.parts.stats = BuildStatsScreen(ui, build.art, screens);
    BuildHowToPlayScreen(ui, build.art, screens);
    build.parts.settings = BuildSettingsScreen(ui, build.art, screens);
    build.parts.result = BuildResultScreen(ui, build.art, screens);
    build.parts.leaderboard = BuildLeaderboardScreen(ui, build.art, screens);
    build.BuildPopUp(screens);

    SceneObject* hud = build.MakeCanvas("HudCanvas", setup.sortingOrder);
    build.BuildHud(hud);
    build.BuildFooter(hud);
    build.BuildAutoComplete(hud);
    build.BuildSlipOffer(hud);
    build.BuildLeaderboardButton(hud);
    build.BuildAnnouncement(hud);
    build.BuildAutoPlayBar(hud);

    build.BuildBlocker(build.MakeCanvas("BlockerCanvas", setup.sortingOrder + 90));
    auto* cinematic = SceneObject::Create("CinematicTool", holder)->AddComponent<CinematicTool>();
    cinematic->manager = ui;
    // A pointer to the session itself is captured, since setup may be gone when the cinematic
    // asks. Stage is called anew for each request, and no result is kept here.
    ScreenSession* session = &setup.session;
    cinematic->stageSource = [session] { return session->Stage(); };
    build.parts.cinematic = cinematic;
    // Moves the parts out, so nothing may be read from build.parts or added to it after this.
    ui->Attach(std::move(build.parts));
    // The session holds this hook and may call it after the manager is gone, so the hook carries a
    // handle and tests it first; without a manager the call does nothing.
    Handle<UIManager> manager(ui);
    setup.session.SetWinHook([manager](int step, int score, int total, int seconds) {
        if (manager) manager->OnWinSequence(step, score, total, seconds);
    });
    return ui;
}

// Makes the sound player on an object of its own. isAutoPlay is a function, so the state can be
// asked for when it is needed instead of being copied now. An empty soundFolder selects the sound
// folder of the resources.
AudioManager* BuildAudio(std::function<bool()> isAutoPlay, const std::string& soundFolder) {
    auto* audio = SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
    audio->isAutoPlay = std::move(isAutoPlay);
    audio->soundFolder = soundFolder.empty() ? Paths::ResourcesFolder() + "/sound" : soundFolder;
    // The folder is recorded either way; loading happens just when the effects source exists right
    // after AddComponent.
    if (audio->fxAudioSource) audio->LoadFolder(audio->soundFolder);
    return audio;
}
