// The leaderboard screen: the deal's number, two tabs (best score, fewest
// moves) over a paged view of two lists, and the how-to-win button.

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "screens/LeaderBoardUI.h"
#include "screens/OverlayScreen.h"
#include "screens/PageFade.h"
#include "screens/ScreenArt.h"
#include "screens/SideScreensBuilder.h"
#include "screens/UIManager.h"
#include "uikit/SlicedImage.h"

namespace {
constexpr Vector2 BoardPanel{920, 1400};
constexpr Vector2 BoardView{840, 900};
constexpr float RowHeight = 84;

// The row template: rank, player and figure on a light band.
LeaderBoardRowView BoardRow(ScreenArt& art, SceneObject* list, int index) {
    const float y = BoardView.y / 2 - RowHeight / 2 - 6 - static_cast<float>(index) * (RowHeight + 4);
    SlicedImage* band = art.Rounded(list, "row" + std::to_string(index), {0, y}, {800, RowHeight}, UiPalette::Choice, 26);
    band->SetTouchable(false);
    SceneObject* row = &band->Object();
    LeaderBoardRowView view;
    view.rank = art.Label(row, "rank", "", {-340, 0}, {90, 56}, 40, UiPalette::Accent, true);
    view.uid = art.Label(row, "uid", "", {-40, 0}, {480, 56}, 36, UiPalette::Ink, false, TextAlignment::Left);
    view.score = art.Label(row, "score", "", {290, 0}, {200, 56}, 40, UiPalette::Ink, true, TextAlignment::Right);
    return view;
}

SceneObject* BoardPage(SceneObject* content, const char* name) {
    SceneObject* page = SceneObject::Create(name, content);
    page->GetTransform().SetSize(BoardView);
    page->AddComponent<FadeGroup>();
    return page;
}

void BoardTabs(UIManager* ui, LeaderBoardUI* board, ScreenArt& art, SceneObject* screen) {
    SceneObject* tabs = SceneObject::Create("tabs", screen);
    auto* group = tabs->AddComponent<ToggleGroup>();
    const char* names[] = {"leaderboard-score", "leaderboard-moves"};
    const char* captions[] = {"Best score", "Fewest moves"};
    for (int page = 0; page < 2; ++page) {
        Toggle* toggle = art.Choice(tabs, names[page], captions[page], "", "", {page == 0 ? -210.0f : 210.0f, 465},
                                    {400, 100});
        toggle->SetGroup(group);
        toggle->onValueChanged.AddListener([board, page](bool on) {
            if (on) board->ToggleClick(page);
        });
        board->toggles.push_back(toggle);
        ui->RegisterButton(names[page], &toggle->Object());
    }
    board->toggles.front()->SetIsOnWithoutNotify(true);
}
}  // namespace

LeaderBoardUI* BuildLeaderboardScreen(UIManager* ui, ScreenArt& art, SceneObject* canvas) {
    SceneObject* screen = MakeOverlayScreen(ui, art, canvas, "Leaderboard", GameScreen::Leaderboard, BoardPanel, true);
    auto* board = screen->AddComponent<LeaderBoardUI>();
    board->playSound = [ui](const std::string& sound) { ui->PlaySound(sound); };
    art.Label(screen, "title", "Leaderboard", {0, 625}, {600, 80}, 56, UiPalette::Ink, true);
    board->GameID = art.Label(screen, "GameID", "#000000", {0, 560}, {400, 50}, 34, UiPalette::SoftInk);
    MakeCloseButton(ui, art, screen, "leaderboard-close", {382, 625});
    BoardTabs(ui, board, art, screen);

    Image* area = art.Plain(screen, "horizontalScrollSnap", {0, -60}, BoardView, Color::Clear());
    SceneObject* view = &area->Object();
    board->horizontalScrollSnap = view->AddComponent<PagedScrollView>();
    view->AddComponent<PageFade>()->view = board->horizontalScrollSnap;
    SceneObject* content = SceneObject::Create("content", view);
    board->horizontalScrollSnap->SetContent(content);
    board->horizontalScrollSnap->onPageChanged.AddListener([board](int page) { board->LeaderdoardChange(page); });
    board->bestScoreContent = BoardPage(content, "bestScoreContent");
    board->fewestmoveContent = BoardPage(content, "fewestmoveContent");
    board->emptyText = art.Label(screen, "empty", "", {0, 0}, {760, 60}, 38, UiPalette::SoftInk);
    // Rows are made later, after the builder's art has gone: the template keeps a copy.
    auto rowArt = std::make_shared<ScreenArt>(art);
    board->rowTemplate = [rowArt](SceneObject* list, int index) { return BoardRow(*rowArt, list, index); };

    Button* howToWin = art.Pill(screen, "leaderboard-howtowin", "How to win", "play", {0, -600}, {560, 110},
                                UiPalette::Choice, UiPalette::Ink);
    howToWin->onClick.AddListener([ui] { ui->AutoPlayClick(); });
    ui->RegisterButton("leaderboard-howtowin", &howToWin->Object());
    return board;
}
