// Sections: 1. palette and small pieces  2. widgets that follow a state
// 3. day cells  4. month pages  5. header, tabs, status and play  6. entry point

#include "daily/DailyScreenBuilder.h"

#include <algorithm>

#include "daily/DailyCalendar.h"
#include "daily/DailyStatus.h"
#include "daily/DailyUI.h"
#include "daily/DatePicker.h"
#include "daily/DayToggle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "uikit/UiPalette.h"
#include "uikit/UiPieces.h"

namespace {
// --- 1. Palette and small pieces ------------------------------------------------------------

// The screens' palette, and the deep green of the calendar card.
using UiPalette::Accent;
using UiPalette::Choice;
using UiPalette::ChoiceOn;
using UiPalette::Ink;
using UiPalette::OnAccent;
using UiPalette::Shadow;
using UiPalette::SoftInk;
using UiPieces::Label;
using UiPieces::Place;
constexpr Color Card{0.06f, 0.25f, 0.17f, 1};
constexpr Color CellDisc{0.13f, 0.38f, 0.28f, 1};
constexpr Color SoftWhite{1, 1, 1, 0.62f};

// Layout units shared by the card, its pages and the cells. Seven cells of 126 take 882 of the 940
// width, leaving 29 at each side; changing Cell means checking that sum and the page height too.
constexpr float CardWidth = 940;
constexpr float CardY = -20;
constexpr Vector2 CardSize{CardWidth, 1180};
constexpr float Cell = 126;
constexpr Vector2 PageSize{CardWidth, 860};
constexpr float PagesY = 30;

Image* Picture(const DailyArt& art, SceneObject* parent, const std::string& name, const std::string& picture,
               Vector2 at, float size, Color color) {
    // An art kit without a picture function still yields an Image, with a null sprite, so callers
    // can keep and colour the result without a check.
    return UiPieces::Picture(parent, name, at, {size, size}, art.picture ? art.picture(picture) : nullptr, color);
}

Graphic* Rounded(const DailyArt& art, SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
                 Color color, float corner) {
    // Callers use the returned graphic at once, so a kit that supplies this function must return
    // one. Without it a plain rectangle stands in and the corner radius is ignored.
    if (art.rounded) return art.rounded(parent, name, at, size, color, corner);
    auto* plain = Place(parent, name, at, size)->AddComponent<Image>();
    plain->SetColor(color);
    return plain;
}

// --- 2. Widgets that follow a state -------------------------------------------------------------

// A tab's caption reads dark on the light tab and white on the green one.
class TabCaption : public Component {
public:
    Toggle* toggle = nullptr;
    Text* caption = nullptr;
    void LateUpdate() override {
        // Reads the toggle's state instead of listening for changes, so a switch made by
        // SetIsOnWithoutNotify, as in DrawTabs, recolours the caption as well.
        if (toggle && caption) caption->SetColor(toggle->IsOn() ? Color{1, 1, 1, 1} : Ink);
    }
};

// The arrow toward the page already shown fades back.
class PageArrow : public Component {
public:
    PagedScrollView* view = nullptr;
    int page = 0;
    FadeGroup* fade = nullptr;
    void LateUpdate() override {
        // Page 0's arrow drops to 0.3 while page 0 shows and returns to full strength on page 1.
        // Only the look changes here; the button stays pressable.
        if (view && fade) fade->SetAlpha(view->CurrentPage() == page ? 0.3f : 1);
    }
};

// The progress bar's fill grows from the left to the slider's value.
class BarFill : public Component {
public:
    Slider* slider = nullptr;
    SceneObject* fill = nullptr;
    float width = 0;
    // Divides the slider's value, so it must not be 0.
    float maximum = 1;
    void LateUpdate() override {
        if (!slider || !fill) return;
        const float share = std::clamp(slider->Value() / maximum, 0.0f, 1.0f);
        const float height = fill->GetTransform().Size().y;
        // The fill is never narrower than it is high, which keeps its ends round: on a track of
        // 640 by 30, a share of 0.01 would give 6.4 and becomes 30.
        const float w = std::max(height, width * share);
        fill->GetTransform().SetSize({w, height});
        // Positions are centres, so growing the width alone would spread the fill both ways. At
        // half of 640 the fill is 320 wide and its centre goes to -160, which keeps the left edge
        // at -320.
        fill->GetTransform().SetLocalPosition({-width / 2 + w / 2, 0, 0});
        // Because of the minimum width, an empty bar would still show a dot unless the fill were
        // hidden.
        fill->SetActive(share > 0);
    }
};

// A button drawn as a rounded face on its shadow; the face takes the press tint.
Button* Pill(const DailyArt& art, SceneObject* parent, const std::string& name, Vector2 at, Vector2 size,
             Color fill) {
    // The shadow is placed this far below the requested spot and the face raised by the same
    // amount inside it, so the face lands exactly where the caller asked: for y -770 the base sits
    // at -776 and the face at -770.
    constexpr float Drop = 6;
    Graphic* base = Rounded(art, parent, name, {at.x, at.y - Drop}, size, Shadow, size.y / 2);
    SceneObject* object = &base->Object();
    Graphic* face = Rounded(art, object, "face", {0, Drop}, size, fill, size.y / 2);
    // Touches pass the face and land on the base, the object that carries the Button.
    face->SetTouchable(false);
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(face);
    return button;
}

// --- 3. Day cells ---------------------------------------------------------------------------------

Image* Disc(SceneObject* parent, const std::string& name, const SpritePtr& sprite, float size, Color color) {
    auto* image = Place(parent, name, {0, 0}, {size, size})->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    // Discs are stacked several deep in a cell, so they let touches through unless the caller
    // turns them back on, as the cell template does for BG.
    image->SetTouchable(false);
    return image;
}

// One cell, back to front: today's ring, the disc, the chosen-day disc (the
// toggle's check graphic), the day number, and the solved mark on top. The
// cells are made later than the screen (when the session starts the
// calendars), so the template keeps its pictures itself.
Template DayCellTemplate(const DailyArt& art) {
    SpritePtr disc = art.picture ? art.picture("disc") : nullptr;
    SpritePtr tick = art.picture ? art.picture("icon_check") : nullptr;
    return Template("Day Toggle", [disc, tick](SceneObject& cell) {
        cell.GetTransform().SetSize({Cell, Cell});
        // The marker is a full disc behind BG, and only what BG leaves uncovered reads as a ring:
        // (118 - 104) / 2 = 7 units all round.
        SceneObject* today = &Disc(&cell, "Today Marker", disc, 118, Accent)->Object();
        Image* bg = Disc(&cell, "BG", disc, 104, CellDisc);
        bg->SetTouchable(true);
        // Same size as BG, so the chosen colour covers it exactly.
        Image* chosen = Disc(&cell, "On", disc, 104, Accent);
        Text* label = Label(&cell, "Label", "", {0, -1}, {Cell, 60}, 42, {1, 1, 1, 1}, true);
        // At 90 across it leaves a rim of 7 units of the disc below, so a solved day can still
        // show whether it is the chosen one.
        SceneObject* done = &Disc(&cell, "Done", disc, 90, ChoiceOn)->Object();
        Image* check = Disc(done, "CheckMark", tick, 58, {1, 1, 1, 1});
        // Both marks start hidden, so a new cell looks like an ordinary undone day until its state
        // is applied.
        today->SetActive(false);
        done->SetActive(false);

        auto* view = cell.AddComponent<DailyStatus>();
        view->Done = done;
        view->BG = &bg->Object();
        view->Label = label;
        view->CheckMark = check;
        // The toggle sits on the cell, which has no graphic of its own; BG is its target graphic
        // and the chosen disc appears as its check.
        auto* toggle = cell.AddComponent<DayToggle>();
        toggle->text = label;
        toggle->SetCheckGraphic(chosen);
        toggle->SetTargetGraphic(bg);
    });
}

Template DayNameTemplate() {
    return Template("Day Name Label", [](SceneObject& holder) {
        // As wide as a day cell, so each name stands over its column.
        holder.GetTransform().SetSize({Cell, 50});
        Label(&holder, "text", "", {0, 0}, {Cell, 50}, 28, SoftWhite, true);
    });
}

// --- 4. Month pages -----------------------------------------------------------------------------

// A soft golden halo that sits behind the chosen day's cell.
SceneObject* Glow(const DailyArt& art, SceneObject* parent) {
    // At 134 the halo reaches 4 units beyond each side of the 126 cell, which lets it show around
    // the discs. It starts hidden, and the grid receives it through glowEffect.
    Image* glow = Picture(art, parent, "Glow", "disc", {0, 0}, 134, Accent.WithAlpha(0.35f));
    glow->Object().SetActive(false);
    return &glow->Object();
}

DatePicker* MonthPage(const DailyArt& art, SceneObject* content, const std::string& name, bool isLastMonth) {
    SceneObject* page = Place(content, name, {0, 0}, PageSize);
    page->AddComponent<FadeGroup>();
    auto* grid = page->AddComponent<DatePicker>();
    grid->IsLastMonth = isLastMonth;
    // Made before the names and days, so it is drawn behind them.
    grid->glowEffect = Glow(art, page);

    // Centred at y 400, 30 below the page's top edge of 430, and as wide as the day grid so that
    // both sets of seven columns line up.
    SceneObject* names = Place(page, "DayNames", {0, PageSize.y / 2 - 30}, {Cell * 7, 50});
    auto* nameRow = names->AddComponent<GridLayout>();
    nameRow->SetColumns(7);
    nameRow->SetCellSize({Cell, 50});
    grid->DayNameContainer = names;
    grid->DayNameLabelTemplate = DayNameTemplate();

    // The y is a centre: 430 - 60 - 378 = -8. The grid's top is then at 370, just under the names,
    // and its bottom at -386, leaving 44 of the page. Six rows hold the 42 cells that begin at
    // FirstCellDate.
    SceneObject* days = Place(page, "DayContainer", {0, PageSize.y / 2 - 60 - Cell * 3}, {Cell * 7, Cell * 6});
    grid->DayContainer = days->AddComponent<GridLayout>();
    grid->DayContainer->SetColumns(7);
    grid->DayContainer->SetCellSize({Cell, Cell});
    grid->DayContainer->SetResizeChildren(false);
    // Each page has a group of its own, so a choice on one month's grid does not switch off a day
    // on the other's.
    days->AddComponent<ToggleGroup>();
    grid->DayToggleTemplate = DayCellTemplate(art);
    return grid;
}

// --- 5. Header, tabs, status and play ------------------------------------------------------------

struct Parts {
    // Parts lives only while BuildDailyScreen runs, whereas the listeners it adds stay with the
    // screen. They must therefore capture a copy of the ui pointer, as the local named daily
    // provides, and never this or these references.
    const DailyArt& art;
    SceneObject* screen;
    DailyUI* ui;
    DailyLinks& links;

    void Register(const std::string& name, SceneObject* object) { links.RegisterButton(name, object); }

    void TitleRow() {
        // Taken from the shared layout, so the title row stays level with the close position when
        // that moves.
        const float y = DailyScreenLayout::CloseAt.y;
        Label(screen, "title", "Daily Challenge", {30, y}, {560, 80}, 54, Ink, true);
        Picture(art, screen, "titleIcon", "icon_daily", {-250, y}, 64, ChoiceOn);
        Graphic* chip = Rounded(art, screen, "trophies", {-380, y}, {176, 84}, Accent, 42);
        chip->SetTouchable(false);
        Picture(art, &chip->Object(), "icon", "icon_trophy", {-42, 0}, 52, OnAccent);
        ui->TrophyText = Label(&chip->Object(), "TrophyText", "0", {28, 0}, {96, 60}, 40, OnAccent, true);
    }

    Toggle* DrawTab(ToggleGroup* group, const std::string& name, const std::string& caption, float x, bool draw1) {
        // Tabs 320 wide, centred at -168 and 168, leave a gap of 16 between them.
        const Vector2 size{320, 96};
        Graphic* face = Rounded(art, screen, name, {x, 640}, size, Choice, size.y / 2);
        SceneObject* object = &face->Object();
        Graphic* on = Rounded(art, object, "on", {0, 0}, size, ChoiceOn, size.y / 2);
        on->SetTouchable(false);
        Text* text = Label(object, "caption", caption, {0, 0}, size, 38, Ink, true);
        auto* toggle = object->AddComponent<Toggle>();
        toggle->SetTargetGraphic(face);
        toggle->SetCheckGraphic(on);
        toggle->SetGroup(group);
        DailyUI* daily = ui;
        // The listener hears a tab going off as well as on, so isOn is passed along for
        // OnDrawModeTab to tell the two apart.
        toggle->onValueChanged.AddListener([daily, draw1](bool isOn) { daily->OnDrawModeTab(draw1, isOn); });
        auto* paint = object->AddComponent<TabCaption>();
        paint->toggle = toggle;
        paint->caption = text;
        Register(name, object);
        return toggle;
    }

    void DrawTabs() {
        // A zero-sized object that draws nothing and only holds the group joining the two tabs.
        auto* group = Place(screen, "drawTabs", {0, 0}, {0, 0})->AddComponent<ToggleGroup>();
        ui->draw1Tab = DrawTab(group, "daily-draw1", "Draw 1", -168, true);
        ui->draw3Tab = DrawTab(group, "daily-draw3", "Draw 3", 168, false);
        // Set silently because the calendar, its grids and the status texts are not built yet; a
        // notification would run OnDrawModeTab on a half-made screen.
        ui->draw1Tab->SetIsOnWithoutNotify(true);
    }

    void Arrow(SceneObject* card, const std::string& name, const std::string& glyph, float x, int page) {
        Graphic* disc = Rounded(art, card, name, {x, 500}, {92, 92}, CellDisc, 46);
        SceneObject* object = &disc->Object();
        Label(object, "glyph", glyph, {0, 4}, {92, 92}, 64, {1, 1, 1, 1}, true);
        auto* button = object->AddComponent<Button>();
        button->SetTargetGraphic(disc);
        DailyUI* daily = ui;
        // Here these two handlers turn pages and do not choose a draw mode: page 0, last month,
        // goes to OnDraw1Click and page 1, the current month, to OnDraw3Click. The page dots use
        // the same pair.
        if (page == 0) button->onClick.AddListener([daily] { daily->OnDraw1Click(); });
        else button->onClick.AddListener([daily] { daily->OnDraw3Click(); });
        auto* arrow = object->AddComponent<PageArrow>();
        // Copied now, so the scroll view must exist before any arrow is made; with a null view
        // PageArrow would leave the fade untouched.
        arrow->view = ui->horizontalScrollSnap;
        arrow->page = page;
        arrow->fade = object->AddComponent<FadeGroup>();
        Register(name, object);
    }

    // The two page dots under the grid are the page tabs.
    void PageDots(SceneObject* card) {
        auto* group = Place(card, "pageTabs", {0, -400}, {0, 0})->AddComponent<ToggleGroup>();
        for (int page = 0; page < 2; ++page) {
            Graphic* dot = Rounded(art, card, page == 0 ? "tab0" : "tab1", {page == 0 ? -22.0f : 22.0f, -400},
                                   {22, 22}, SoftWhite.WithAlpha(0.3f), 11);
            Graphic* on = Rounded(art, &dot->Object(), "on", {0, 0}, {22, 22}, {1, 1, 1, 1}, 11);
            on->SetTouchable(false);
            auto* toggle = dot->Object().AddComponent<Toggle>();
            toggle->SetCheckGraphic(on);
            toggle->SetGroup(group);
            DailyUI* daily = ui;
            toggle->onValueChanged.AddListener([daily, page](bool isOn) {
                // A tap changes two dots, one on and one off; ignoring the one going off leaves a
                // single page request.
                if (!isOn) return;
                if (page == 0) daily->OnDraw1Click();
                else daily->OnDraw3Click();
            });
            // Pushed in page order, so a toggle's index is its page number.
            ui->toggles.push_back(toggle);
        }
        // Marks the current month, matching the page Calendar has already gone to, without asking
        // for that page again.
        ui->toggles[1]->SetIsOnWithoutNotify(true);
    }

    void StatusBand(SceneObject* card) {
        // Ends at -565, 25 above the card's lower edge of -590, and leaves 40 at each side.
        Graphic* band = Rounded(art, card, "status", {0, -505}, {860, 120}, {0, 0, 0, 0.22f}, 60);
        band->SetTouchable(false);
        SceneObject* row = &band->Object();
        ui->statusIcon = Picture(art, row, "statusIcon", "icon_check", {-372, 0}, 56, {1, 1, 1, 1});
        ui->SelectedDateText = Label(row, "SelectedDateText", "", {-130, 0}, {400, 70}, 46, {1, 1, 1, 1}, true,
                                     TextAlignment::Left);
        // At the right, the day's state over its deal's difficulty.
        ui->DayStatusText =
            Label(row, "DayStatusText", "", {220, 20}, {360, 50}, 38, {1, 1, 1, 1}, false, TextAlignment::Right);
        // Both right-aligned texts share centre 220 and width 360, so they end together at x 400,
        // 30 inside the band.
        ui->DifficultyText = Label(row, "DifficultyText", "", {220, -26}, {360, 44}, 32, {1, 1, 1, 0.7f}, false,
                                   TextAlignment::Right);
    }

    void Calendar() {
        // Added before the card, so it lies behind it. Being 6 larger and 8 lower, it shows 3
        // units at the sides and 11 below, and stays hidden at the top.
        Rounded(art, screen, "cardShadow", {0, CardY - 8}, {CardSize.x + 6, CardSize.y + 6}, Shadow, 50)
            ->SetTouchable(false);
        Graphic* cardFace = Rounded(art, screen, "calendar", {0, CardY}, CardSize, Card, 48);
        cardFace->SetTouchable(false);
        SceneObject* card = &cardFace->Object();
        ui->monthText = Label(card, "monthText", "", {0, 500}, {600, 80}, 54, {1, 1, 1, 1}, true);

        // The swipe area: a clear touchable rectangle carrying the scroll view.
        auto* area = Place(card, "horizontalScrollSnap", {0, PagesY}, PageSize)->AddComponent<Image>();
        area->SetColor(Color::Clear());
        SceneObject* view = &area->Object();
        ui->horizontalScrollSnap = view->AddComponent<PagedScrollView>();
        SceneObject* content = SceneObject::Create("content", view);
        ui->horizontalScrollSnap->SetContent(content);
        DailyUI* daily = ui;
        ui->horizontalScrollSnap->onPageChanged.AddListener([daily](int page) { daily->OnChange(page); });
        // The order of these two sets the page numbers used by the arrows, the dots and GoToPage:
        // last month is 0, the current month 1.
        ui->lastMonthCalender = MonthPage(art, content, "LastMonth", true);
        ui->currentMonthCalender = MonthPage(art, content, "CurrentMonth", false);
        // Opens on the current month, which needs both pages in place first.
        ui->horizontalScrollSnap->GoToPage(1, false);

        Arrow(card, "daily-prev", "\u2039", -390, 0);
        Arrow(card, "daily-next", "\u203A", 390, 1);
        PageDots(card);
        StatusBand(card);
    }

    void Progress() {
        const float y = -670;
        const float width = 640;
        Picture(art, screen, "star", "icon_star", {-420, y}, 56, Accent);
        Graphic* track = Rounded(art, screen, "StarFiller", {-40, y}, {width, 30}, Choice, 15);
        SceneObject* bar = &track->Object();
        // Starts as a circle of the track's height, the smallest shape BarFill gives it; BarFill
        // also takes that height from here.
        Graphic* fill = Rounded(art, bar, "fill", {0, 0}, {30, 30}, Accent, 15);
        fill->SetTouchable(false);
        auto* slider = bar->AddComponent<Slider>();
        slider->SetRange(0, DailyUI::StarMaximum);
        // The slider only holds the value to show; the player cannot drag it.
        slider->SetInteractable(false);
        ui->StarFiller = slider;
        auto* grow = bar->AddComponent<BarFill>();
        grow->slider = slider;
        grow->fill = &fill->Object();
        // Must equal the track's width, or the fill would start and end away from the track's
        // edges.
        grow->width = width;
        // The same figure as the slider's range, so a full slider fills the whole bar.
        grow->maximum = DailyUI::StarMaximum;
        ui->StarCountText = Label(screen, "StarCount", "0 / 30", {390, y}, {180, 56}, 36, SoftInk, true,
                                  TextAlignment::Right);
    }

    void PlayButton() {
        Button* play = Pill(art, screen, "daily-play", {0, -770}, {640, 124}, Accent);
        SceneObject* object = &play->Object();
        // The 6 here and in the label equals Pill's Drop: both are children of the lowered base
        // and need it to sit centred on the raised face.
        Picture(art, object, "icon", "icon_play", {-120, 6}, 56, OnAccent);
        ui->PlayButtonText = Label(object, "PlayButtonText", "Play", {30, 6}, {300, 80}, 50, OnAccent, true);
        DailyUI* daily = ui;
        play->onClick.AddListener([daily] { daily->OnPlayClick(); });
        Register("daily-play", object);
    }
};
}  // namespace

// --- 6. Entry point ---------------------------------------------------------------------------------

DailyUI* BuildDailyScreen(SceneObject* screen, const DailyArt& art, DailyLinks& links) {
    // Comes first because the parts store their widgets in it as they are made. The grid hooks
    // below keep using links after this function returns, so links must outlive the screen.
    auto* ui = screen->AddComponent<DailyUI>(links);
    Parts parts{art, screen, ui, links};
    parts.TitleRow();
    parts.DrawTabs();
    // Needs no earlier part, but within it the scroll view comes before the arrows that read it.
    parts.Calendar();
    parts.Progress();
    parts.PlayButton();
    // Both grids get the same hooks, and these ask ui and links at each call, so a change of day
    // or draw mode is seen without setting them again.
    for (DatePicker* grid : {ui->lastMonthCalender, ui->currentMonthCalender}) {
        grid->dailyUI = ui;
        grid->today = [ui] { return ui->Today(); };
        // The written return type matters: without it the lambda would return a copy of the list
        // instead of a reference to the live one.
        grid->statuses = [ui]() -> const std::vector<DayStatus>& { return ui->Statuses(); };
        grid->playSound = [&links](const std::string& name) { links.PlaySound(name); };
        grid->setDayPick = [&links](CalendarDay day) { links.SetDayPick(day); };
    }
    return ui;
}
