#include "tools/scene/ToolSceneBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "screens/CanvasFit.h"
#include "screens/EdgeAnchor.h"
#include "screens/ScreenArt.h"
#include "services/FileChooser.h"
#include "table/GameManager.h"
#include "table/TableBuilder.h"
#include "tools/ResultFile.h"
#include "tools/scene/FolderListChooser.h"
#include "tools/scene/SolveToolUI.h"
#include "tools/scene/ToolButtons.h"
#include "tools/scene/ToolReplay.h"
#include "tools/scene/ToolTableHost.h"
#include "uikit/SlicedImage.h"

// Index: 1. parts and sizes  2. top strip  3. control panel  4. folder list  5. entry point

namespace {
// --- 1. Parts and sizes -----------------------------------------------------------------------
constexpr float Width = 1080;
constexpr float StripHeight = 160;
constexpr float PanelHeight = 800;
constexpr float FooterHeight = 200;  // the table's own footer allowance, which the panel covers
constexpr float MinSpeed = 0.05f;
constexpr float MaxSpeed = 1.0f;
constexpr Color PanelColor{0.02f, 0.07f, 0.05f, 0.78f};
constexpr Color FieldColor{0.98f, 0.98f, 0.96f, 1};
constexpr Color FeltColor{0.05f, 0.33f, 0.2f, 1};

// The scene's own objects that outlive the build: the table's stand-ins and the desktop's chooser.
class ToolSceneParts : public Component {
public:
    // Held by pointer, so the address handed to BuildTable and BindScreens stays the same while
    // this component lives.
    std::unique_ptr<ToolTableHost> host;
    // Null when the setup brings no chooser; the tool then points at the folder list instead.
    std::unique_ptr<FileChooser> chooser;
};

// Lives only for the length of BuildToolScene and owns neither pointer. No listener may capture
// its this.
struct Builder {
    SolveToolUI* tool;
    ToolButtons* buttons;
    ScreenArt art;

    // Returns a full-width strip held to one edge of the canvas. The offset is half the height
    // because a piece is placed by its centre: the 800 unit panel sits 400 units in from the
    // bottom.
    SceneObject* Anchored(SceneObject* canvas, const std::string& name, EdgeAnchor::Edge edge, float height,
                          Color color) {
        Image* strip = art.Plain(canvas, name, {0, 0}, {Width, height}, color);
        auto* anchor = strip->Object().AddComponent<EdgeAnchor>();
        anchor->edge = edge;
        anchor->offset = height / 2;
        anchor->stretchWidth = true;
        // Apply takes no arguments, so the edge, the offset and the stretch have to be set on the
        // component before it runs.
        anchor->Apply();
        return &strip->Object();
    }

    // Makes a pill of a fixed 320 by 92 units. The click is moved into the button's listener and
    // runs long after this call, so it may hold copies of the tool or list pointer but no
    // reference to a local.
    Button* Action(SceneObject* parent, const std::string& name, const std::string& caption, Vector2 at,
                   std::function<void()> click, Color fill = UiPalette::Choice, Color ink = UiPalette::Ink) {
        Button* button = art.Pill(parent, name, caption, "", at, {320, 92}, fill, ink);
        button->onClick.AddListener(std::move(click));
        buttons->Register(name, &button->Object());
        return button;
    }

    // --- 2. Top strip: the two progress counters ------------------------------------------------
    void TopStrip(SceneObject* canvas) {
        SceneObject* strip = Anchored(canvas, "ToolStrip", EdgeAnchor::Edge::Top, StripHeight, UiPalette::Strip);
        art.Label(strip, "title", "Deal solver", {0, 40}, {600, 56}, 36, UiPalette::OnStripSoft, true);
        // The two counters are 480 wide and centred at -250 and 250, so they span -490 to -10 and
        // 10 to 490, with 20 units between them.
        tool->ProcessText = art.Label(strip, "ProcessText", "Process : 0", {-250, -24}, {480, 60}, 44,
                                      UiPalette::Accent, true);
        tool->WinableDeskText = art.Label(strip, "WinableDeskText", "Winable desk : 0", {250, -24}, {480, 60}, 44,
                                          UiPalette::OnStrip, true);
    }

    // --- 3. Control panel -------------------------------------------------------------------------
    TextInput* Field(SceneObject* panel, const std::string& name, const std::string& caption, float x,
                     const std::string& value) {
        art.Label(panel, name + "-caption", caption, {x, 336}, {250, 40}, 28, UiPalette::OnStripSoft);
        SlicedImage* box = art.Rounded(panel, name, {x, 282}, {240, 70}, FieldColor, 20);
        Text* shown = art.Label(&box->Object(), "text", value, {0, 0}, {220, 60}, 36, UiPalette::Ink, true);
        auto* input = box->Object().AddComponent<TextInput>();
        // The text component is attached before SetText, so the input already has somewhere to
        // show its starting value.
        input->SetTextComponent(shown);
        input->SetCharacterLimit(12);
        input->SetText(value);
        buttons->Register(name, &box->Object());
        return input;
    }

    void Inputs(SceneObject* panel) {
        // Fields are 240 wide and 260 apart, which leaves gaps of 20 and puts the outer edges at
        // -510 and 510, inside the panel's 540 on either side.
        tool->DeskIdPrefix = Field(panel, "tool-idbase", "Id base", -390, "0");
        tool->DeskGenerate = Field(panel, "tool-deals", "Deals", -130, "10");
        tool->MaxTestRun = Field(panel, "tool-runs", "Runs", 130, "200");
        tool->MaxStep = Field(panel, "tool-maxstep", "Max step", 390, "500");
        tool->Draw3 = art.Choice(panel, "tool-draw3", "Draw 3", "three-card draw", "", {-270, 170}, {440, 100});
        buttons->Register("tool-draw3", &tool->Draw3->Object());
        // A local copy, because naming the member in the lambda would capture this, and the
        // Builder is gone by the time the button is pressed.
        SolveToolUI* t = tool;
        // Not made with Action, whose size is fixed; it matches the draw switch beside it and so
        // adds its listener and registers itself.
        Button* generate = art.Pill(panel, "tool-generate", "Generate", "", {250, 170}, {440, 100},
                                    UiPalette::Accent, UiPalette::OnAccent);
        generate->onClick.AddListener([t] { t->GenerateLV(); });
        buttons->Register("tool-generate", &generate->Object());
    }

    void ReplayRow(SceneObject* panel) {
        SolveToolUI* t = tool;
        Action(panel, "tool-read", "Read result", {-360, 50}, [t] { t->ReadResult(); });
        Action(panel, "tool-replay", "Replay", {0, 50}, [t] { t->Replay(); });
        Action(panel, "tool-pause", "Pause", {360, 50}, [t] { t->PauseReplay(); });

        art.Label(panel, "speed-caption", "Speed", {-440, -55}, {160, 50}, 30, UiPalette::OnStripSoft);
        // A corner of half the height rounds an end fully: 15 for the 30 unit track, and 28 makes
        // the 56 unit knob a circle.
        SlicedImage* track = art.Rounded(panel, "tool-speed", {-20, -55}, {620, 30}, UiPalette::Choice, 15);
        SlicedImage* knob = art.Rounded(&track->Object(), "knob", {0, 0}, {56, 56}, UiPalette::Accent, 28);
        // The slider sits on the track's object, so the knob drawn over it must not take the
        // press.
        knob->SetTouchable(false);
        auto* slider = track->Object().AddComponent<Slider>();
        // The range is set before the value it bounds. The listener comes last, so the starting
        // value cannot reach ReplaySpeedChange through it while SpeedText is still unset.
        slider->SetRange(MinSpeed, MaxSpeed);
        slider->SetHandle(&knob->Object());
        slider->SetValue(ToolReplay::DefaultSpeed);
        slider->onValueChanged.AddListener([t](float seconds) { t->ReplaySpeedChange(seconds); });
        tool->ReplaySlider = slider;
        buttons->Register("tool-speed", &track->Object());
        // Written by hand, since the starting value sends nothing through the listener; keep it in
        // step with ToolReplay::DefaultSpeed.
        tool->SpeedText = art.Label(panel, "SpeedText", "0.20 s", {410, -55}, {180, 50}, 32, UiPalette::OnStrip, true);
    }

    void Figures(SceneObject* panel) {
        // An empty result is passed just to get the names and their order; its values are ignored
        // and a dash is shown for each. FigureTexts keeps the same order, so an index means the
        // same figure in both.
        const auto names = ResultFile::Figures({});
        for (size_t i = 0; i < names.size(); ++i) {
            // Four columns at -405, -135, 135 and 405, in two rows: index 5 lands in the second
            // column of the lower row. There is room for eight, as index 8 would fall on the place
            // of index 4.
            const float x = -405 + static_cast<float>(i % 4) * 270;
            const float y = i < 4 ? -135 : -183;
            tool->FigureTexts.push_back(art.Label(panel, names[i].first, names[i].first + " : -", {x, y}, {265, 44},
                                                  26, UiPalette::OnStrip, false));
        }
        tool->StatusText = art.Label(panel, "StatusText", "", {0, -236}, {1040, 44}, 26, UiPalette::Accent, false);
    }

    void Catalogues(SceneObject* panel) {
        SolveToolUI* t = tool;
        Action(panel, "tool-makedata", "Make data", {-360, -320}, [t] { t->MakeData(); });
        Action(panel, "tool-export", "Export", {0, -320}, [t] { t->exportdata(); });
        Action(panel, "tool-reload", "Reload", {360, -320}, [t] { t->ReloadScene(); });
    }

    // --- 4. Folder list -----------------------------------------------------------------------------
    FolderListChooser* FolderList(SceneObject* canvas) {
        SceneObject* backdrop = &art.Plain(canvas, "FileList", {0, 0}, {4000, 6000}, UiPalette::Backdrop)->Object();
        SlicedImage* card = art.Rounded(backdrop, "panel", {0, 0}, {940, 1360}, UiPalette::Panel, 48);
        SceneObject* panel = &card->Object();
        auto* list = backdrop->AddComponent<FolderListChooser>();
        // The backdrop and not the card, so that hiding the chooser's panel takes the dimming with
        // it.
        list->panel = backdrop;
        list->title = art.Label(panel, "title", "", {0, 600}, {860, 70}, 40, UiPalette::Ink, true);
        for (size_t line = 0; line < FolderListChooser::PageSize; ++line) {
            const std::string name = "tool-file-" + std::to_string(line);
            const float y = 480 - static_cast<float>(line) * 116;
            SlicedImage* row = art.Rounded(panel, name, {0, y}, {860, 100}, UiPalette::Choice, 30);
            list->lineTexts.push_back(art.Label(&row->Object(), "name", "", {0, 0}, {820, 60}, 34, UiPalette::Ink));
            auto* button = row->Object().AddComponent<Button>();
            // The line number is copied, so each row keeps its own index. lineTexts and lines grow
            // in the same pass, and one index therefore names the text and the button of one row.
            button->onClick.AddListener([list, line] { list->PressLine(line); });
            list->lines.push_back(button);
            buttons->Register(name, &row->Object());
        }
        // Capturing by reference is fine here, as the helper is used only inside this function;
        // the click it passes on holds the list pointer by value.
        auto action = [&](const std::string& name, const std::string& caption, float x, std::function<void()> click) {
            return &Action(panel, name, caption, {x, -590}, std::move(click))->Object();
        };
        list->moreButton = action("tool-files-more", "More", -300, [list] { list->NextPage(); });
        list->useButton = action("tool-files-use", "Use", 0, [list] { list->Use(); });
        // The list keeps no pointer to Cancel, unlike More and Use.
        action("tool-files-cancel", "Cancel", 300, [list] { list->Cancel(); });
        backdrop->SetActive(false);
        return list;
    }
};

// The felt behind the table, on a canvas of its own under the table's.
void Felt() {
    SceneObject* root = SceneObject::Create("BackgroundCanvas");
    root->AddComponent<Canvas>()->SetSortingOrder(-10);
    SceneObject* felt = SceneObject::Create("Background", root);
    // Far larger than the 1080 unit layout, so the felt still reaches the edges when the window
    // leaves room around it.
    felt->GetTransform().SetSize({4000, 6000});
    auto* image = felt->AddComponent<Image>();
    image->SetColor(FeltColor);
    image->SetTouchable(false);
}

// Sorts at 10, above the felt's canvas at -10.
SceneObject* ToolCanvas() {
    SceneObject* root = SceneObject::Create("ToolCanvas");
    root->AddComponent<Canvas>()->SetSortingOrder(10);
    root->AddComponent<CanvasFit>();
    return root;
}
}  // namespace

// --- 5. Entry point -----------------------------------------------------------------------------------

SolveToolUI* BuildToolScene(ToolSceneSetup setup) {
    SceneObject* controller = SceneObject::Create("SolveTool");
    auto* parts = controller->AddComponent<ToolSceneParts>();
    // The table's footer already allows for 200 of the panel's 800 units, so it is raised by the
    // other 600. Passing the full height would count those 200 twice.
    parts->host = std::make_unique<ToolTableHost>(PanelHeight - FooterHeight);
    auto* tool = controller->AddComponent<SolveToolUI>();
    auto* replay = controller->AddComponent<ToolReplay>();
    auto* buttons = controller->AddComponent<ToolButtons>();
    tool->replay = replay;
    tool->seed = setup.seed;
    tool->folders = setup.folders;
    tool->cataloguesFolder = setup.cataloguesFolder;
    tool->table = BuildTable(nullptr, *parts->host, setup.art);
    // The same host serves both calls, being the table's session and its screens in one.
    tool->table->BindScreens(*parts->host);
    replay->table = tool->table;

    Felt();
    SceneObject* canvas = ToolCanvas();
    // The empty braces leave ScreenArt at its defaults; setup.art goes to the table alone.
    Builder builder{tool, buttons, {}};
    builder.TopStrip(canvas);
    SceneObject* panel = builder.Anchored(canvas, "ToolPanel", EdgeAnchor::Edge::Bottom, PanelHeight, PanelColor);
    builder.Inputs(panel);
    builder.ReplayRow(panel);
    builder.Figures(panel);
    builder.Catalogues(panel);
    FolderListChooser* list = builder.FolderList(canvas);
    // Ownership moves to the controller's component, because setup ends with this call while the
    // tool keeps a raw pointer. The folder list is built either way, and with a chooser from the
    // setup the tool is not given it.
    parts->chooser = std::move(setup.chooser);
    tool->chooser = parts->chooser ? parts->chooser.get() : static_cast<FileChooser*>(list);
    return tool;
}
