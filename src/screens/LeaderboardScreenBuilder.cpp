// The leaderboard screen: the deal's number, two tabs (best score, fewest
// moves) over a paged view of two lists, the how-to-win button and the
// player's name, which opens the display-name screen above it.

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/LeaderBoardUI.h"
#include "screens/OverlayScreen.h"
#include "screens/PageFade.h"
#include "screens/PlayerNameUI.h"
#include "screens/ScreenStack.h"
#include "screens/ScreenArt.h"
#include "screens/SideScreensBuilder.h"
#include "screens/UIManager.h"
#include "model/DisplayName.h"
#include "uikit/SlicedImage.h"

namespace {
// All positions in this builder are offsets from a screen's centre, so this panel reaches from
// -460 to 460 across and from -700 to 700 up and down.
constexpr Vector2 BoardPanel{920, 1400};
constexpr Vector2 BoardView{840, 900};
constexpr float RowHeight = 84;
constexpr Vector2 NamePanel{880, 620};
constexpr float NameFontSize = 36;  // in the rows and on the name button

// The row template: rank, player and figure on a light band.
LeaderBoardRowView BoardRow(ScreenArt& art, SceneObject* list, int index) {
    // Row centres count down from the top of the page: 450 - 42 - 6 puts row 0 at 402, and a step
    // of 88 puts row 9 at -390. Its lower edge is then -432, inside the page's -450. An eleventh
    // row would be centred at -478 and hang out of the page, so LeaderBoardUI::Rows, RowHeight and
    // BoardView must change together.
    const float y = BoardView.y / 2 - RowHeight / 2 - 6 - static_cast<float>(index) * (RowHeight + 4);
    SlicedImage* band = art.Rounded(list, "row" + std::to_string(index), {0, y}, {800, RowHeight}, UiPalette::Choice, 26);
    // The band covers most of the page; left touchable, it would stand between a swipe and the
    // scroll area behind it.
    band->SetTouchable(false);
    SceneObject* row = &band->Object();
    LeaderBoardRowView view;
    // The texts are created empty and handed back, so whoever asked for the row fills them. The
    // name starts at -280 and the figure ends at 390, inside the band's 400.
    view.rank = art.Label(row, "rank", "", {-340, 0}, {90, 56}, 40, UiPalette::Accent, true);
    view.uid = art.Label(row, "uid", "", {-40, 0}, {480, 56}, NameFontSize, UiPalette::Ink, false, TextAlignment::Left);
    view.score = art.Label(row, "score", "", {290, 0}, {200, 56}, 40, UiPalette::Ink, true, TextAlignment::Right);
    return view;
}

// Makes an empty page as large as the view, which keeps the spacing of the pages equal to the
// width PageFade reckons with. The fade group is required: PageFade skips a page without one, and
// that page would stay drawn beside the other.
SceneObject* BoardPage(SceneObject* content, const char* name) {
    SceneObject* page = SceneObject::Create(name, content);
    page->GetTransform().SetSize(BoardView);
    page->AddComponent<FadeGroup>();
    return page;
}

// Builds the two tabs in page order, so that a tab's place in board->toggles is also its page
// number (0 best score, 1 fewest moves).
void BoardTabs(UIManager* ui, LeaderBoardUI* board, ScreenArt& art, SceneObject* screen) {
    SceneObject* tabs = SceneObject::Create("tabs", screen);
    auto* group = tabs->AddComponent<ToggleGroup>();
    const char* names[] = {"leaderboard-score", "leaderboard-moves"};
    const char* captions[] = {"Best score", "Fewest moves"};
    for (int page = 0; page < 2; ++page) {
        Toggle* toggle = art.Choice(tabs, names[page], captions[page], "", "", {page == 0 ? -210.0f : 210.0f, 465},
                                    {400, 100});
        toggle->SetGroup(group);
        // The page number is captured by value because the loop variable is gone when a tab is
        // pressed. Only a change to on is passed along, so the tab being switched off does not ask
        // for its own page.
        toggle->onValueChanged.AddListener([board, page](bool on) {
            if (on) board->ToggleClick(page);
        });
        board->toggles.push_back(toggle);
        ui->RegisterButton(names[page], &toggle->Object());
    }
    // The first tab is marked without notifying because the board has no scroll view yet:
    // BuildLeaderboardScreen creates it after the tabs, and a notification would run ToggleClick
    // too early.
    board->toggles.front()->SetIsOnWithoutNotify(true);
}

// The display-name screen: a caption, the field, the rule (or why a name
// was refused) and Save. It opens over the leaderboard, which stays open.
PlayerNameUI* BuildNameScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas) {
    SceneObject* screen = MakeOverlayScreen(ui, art, canvas, "PlayerName", GameScreen::PlayerName, NamePanel, true);
    auto* names = screen->AddComponent<PlayerNameUI>();
    names->playSound = [ui](const std::string& sound) { ui->PlaySound(sound); };
    // The close sound is left out here, since Save has just played "Button" when it calls this.
    names->close = [screen] { ScreenStack::Close(screen, false); };
    art.Label(screen, "title", "Your name", {0, 225}, {600, 80}, 52, UiPalette::Ink, true);
    MakeCloseButton(ui, art, screen, "playername-close", {362, 225});
    SlicedImage* box = art.Rounded(screen, "playername-field", {0, 70}, {760, 110}, UiPalette::Choice, 30);
    Text* shown = art.Label(&box->Object(), "text", "", {0, 0}, {700, 80}, 44, UiPalette::Ink, true);
    // The input sits on the box, so a press anywhere on the box reaches it, while the label inside
    // shows what is typed.
    names->field = box->Object().AddComponent<TextInput>();
    names->field->SetTextComponent(shown);
    // The limit holds while typing; Save still cleans the text, which can leave it shorter or
    // empty.
    names->field->SetCharacterLimit(DisplayName::MaxCharacters);
    ui->RegisterButton("playername-field", &box->Object());
    names->hint = art.Label(screen, "hint", PlayerNameUI::Rule, {0, -45}, {760, 50}, 32, UiPalette::SoftInk);
    Button* save = art.Pill(screen, "playername-save", "Save", "check", {0, -185}, {420, 110}, UiPalette::Accent,
                            UiPalette::OnAccent);
    // The result of Save can be dropped, because Save itself shows the refusal or closes the
    // screen.
    save->onClick.AddListener([names] { names->Save(); });
    ui->RegisterButton("playername-save", &save->Object());
    return names;
}

// The name shown on the board, beside how to win: a press opens the name screen.
void BuildNameButton(UIManager* ui, ScreenArt& art, SceneObject* canvas, SceneObject* screen, LeaderBoardUI* board) {
    // At 416 wide and centred on 222, the button spans 14 to 430. The how-to-win button mirrors it
    // from -430 to -14, leaving a gap of 28 between them.
    Button* button = art.Pill(screen, "leaderboard-name", "", "", {222, -600}, {416, 110}, UiPalette::Choice,
                              UiPalette::Ink);
    // Plain type, as in the rows, so that ten of the widest characters fit.
    board->nameText = button->Object().GetComponentInChildren<Text>(true);
    board->nameText->SetFont("DejaVuSans");
    board->nameFontSize = NameFontSize;
    board->nameScreen = BuildNameScreen(ui, art, canvas);
    // The board's playerName is looked up on each call, not now, so it may be set after the screen
    // is built. Until then the field opens empty.
    board->nameScreen->currentName = [board] { return board->playerName ? board->playerName() : ""; };
    // The name is kept before ShowName runs, because ShowName redraws the button and the rows with
    // the name in use.
    board->nameScreen->saveName = [board](const std::string& name) {
        if (board->keepName) board->keepName(name);
        board->ShowName();
    };
    // The press opens the name screen without closing the leaderboard, so the board is still there
    // when the name screen goes.
    SceneObject* names = &board->nameScreen->Object();
    button->onClick.AddListener([ui, names] {
        ui->PlaySound("OpenUI");
        ScreenStack::Open(names);
    });
    ui->RegisterButton("leaderboard-name", &button->Object());
}
}  // namespace

// Builds the screen hidden and returns its controller. Only the parts made here are wired:
// fetchRows, deskId, playerId, playerName and keepName are left empty for the caller to set.
LeaderBoardUI* BuildLeaderboardScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas) {
    SceneObject* screen = MakeOverlayScreen(ui, art, canvas, "Leaderboard", GameScreen::Leaderboard, BoardPanel, true);
    auto* board = screen->AddComponent<LeaderBoardUI>();
    board->playSound = [ui](const std::string& sound) { ui->PlaySound(sound); };
    art.Label(screen, "title", "Leaderboard", {0, 625}, {600, 80}, 56, UiPalette::Ink, true);
    board->GameID = art.Label(screen, "GameID", "#000000", {0, 560}, {400, 50}, 34, UiPalette::SoftInk);
    MakeCloseButton(ui, art, screen, "leaderboard-close", {382, 625});
    BoardTabs(ui, board, art, screen);

    // The clear image gives swipes something to land on. It covers 390 down to -510, between the
    // tabs (lower edge 415) and the bottom buttons (upper edge -545), so it takes no presses from
    // either.
    Image* area = art.Plain(screen, "horizontalScrollSnap", {0, -60}, BoardView, Color::Clear());
    SceneObject* view = &area->Object();
    board->horizontalScrollSnap = view->AddComponent<PagedScrollView>();
    // PageFade looks up the content anew each frame and waits while there is none, so it can be
    // attached before SetContent.
    view->AddComponent<PageFade>()->view = board->horizontalScrollSnap;
    SceneObject* content = SceneObject::Create("content", view);
    board->horizontalScrollSnap->SetContent(content);
    board->horizontalScrollSnap->onPageChanged.AddListener([board](int page) { board->LeaderdoardChange(page); });
    // Creation order is page order: this list becomes child 0 and the next child 1, matching the
    // tabs and the numbers LeaderBoardUI::Content expects. Swapping the two lines would put the
    // lists under the wrong tabs.
    board->bestScoreContent = BoardPage(content, "bestScoreContent");
    board->fewestmoveContent = BoardPage(content, "fewestmoveContent");
    // This label belongs to the screen and not to a page, so both lists share it and PageFade does
    // not fade it.
    board->emptyText = art.Label(screen, "empty", "", {0, 0}, {760, 60}, 38, UiPalette::SoftInk);
    // Rows are made later, after the builder's art has gone: the template keeps a copy.
    auto rowArt = std::make_shared<ScreenArt>(art);
    // The function owns its art through the shared pointer, so copies of the function share one
    // ScreenArt, which lives as long as the last of them.
    board->rowTemplate = [rowArt](SceneObject* list, int index) { return BoardRow(*rowArt, list, index); };

    Button* howToWin = art.Pill(screen, "leaderboard-howtowin", "How to win", "play", {-222, -600}, {416, 110},
                                UiPalette::Choice, UiPalette::Ink);
    howToWin->onClick.AddListener([ui] { ui->AutoPlayClick(); });
    ui->RegisterButton("leaderboard-howtowin", &howToWin->Object());
    BuildNameButton(ui, art, canvas, screen, board);
    return board;
}
