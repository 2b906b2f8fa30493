/*
 * Assembles the table's object tree from small helpers and hands the result to the controller. The
 * Build functions hang their objects under the table root and leave what others need in the shared
 * TableParts or directly in the AnimationManager; BuildTable creates the main components first,
 * runs the builders and then moves the finished parts into GameManager::Wire. Siblings are created
 * in drawing order, so moving a call changes what covers what. The card template must be set
 * before the pools are built, and fitting waits until the parts are wired.
 */
#include "table/TableBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/LayerMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "runtime/TvnPrefabPool.h"
#include "table/AnimationManager.h"
#include "table/AutoPlayer.h"
#include "table/Card.h"
#include "table/GameManager.h"
#include "table/Glow.h"
#include "table/HandMode.h"
#include "table/RowLayout.h"
#include "table/SparkBurst.h"
#include "table/StackLayout.h"
#include "table/TableFit.h"
#include "table/TableMetrics.h"
#include "table/TouchFxManager.h"

// Sections: templates, pieces, the table.

namespace {
using namespace TableMetrics;

constexpr int SparksPerBurst = 8;
constexpr Vector2 SparkSize{24, 24};
constexpr int CardPoolSize = 20;
constexpr int CardPoolMaximum = 60;
constexpr int ScorePoolSize = 4;
constexpr int ScorePoolMaximum = 8;
constexpr Color ShadowColour{0, 0, 0, 0.3f};

// The layer is looked up by name on each call, so nothing here depends on its index.
int CardLayer() { return LayerMask::NameToLayer(TableTags::CardLayerName); }

// Leaving size out gives a card-sized rectangle, 140 x 200, which the slots and most holders below
// rely on. The place is local to the parent.
SceneObject* Child(const std::string& name, SceneObject* parent, Vector3 at = {}, Vector2 size = CardSize) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->GetTransform().SetLocalPosition(at);
    object->GetTransform().SetSize(size);
    return object;
}

// Pictures take no touches unless asked to; here only the stock button's does.
Image* AddImage(SceneObject* object, const SpritePtr& sprite, bool touchable = false) {
    auto* image = object->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetTouchable(touchable);
    return image;
}

GridLayout* AddSingleCell(SceneObject* object) {
    auto* grid = object->AddComponent<GridLayout>();
    grid->SetCellSize(CardSize);
    grid->SetColumns(1);
    return grid;
}

// A slot that a dragged card can be dropped on.
SceneObject* DropSlot(const std::string& name, const char* tag, SceneObject* parent, Vector3 at) {
    SceneObject* slot = Child(name, parent, at);
    slot->SetTag(tag);
    slot->SetLayer(CardLayer());
    // The collider's size is set apart from the rectangle's. Both are one card, so the whole slot
    // accepts a drop.
    slot->AddComponent<BoxCollider2D>()->SetSize(CardSize);
    return slot;
}
}  // namespace

// --- Templates -----------------------------------------------------------------------------

Template MakeCardTemplate() {
    return Template("Card", [](SceneObject& card) {
        card.SetTag(TableTags::Card);
        card.SetLayer(CardLayer());
        card.GetTransform().SetSize(CardSize);
        card.AddComponent<Image>()->SetTouchable(false);
        AddSingleCell(&card);
        auto* collider = card.AddComponent<BoxCollider2D>();
        collider->SetSize(CardSize);
        // Starts switched off, so a new card view is no drop target until its collider is enabled.
        collider->SetEnabled(false);
        card.AddComponent<Card>();
    });
}

Template MakeScoreFxTemplate() {
    return Template("ScoreFx", [](SceneObject& label) {
        label.GetTransform().SetSize({240, 90});
        auto* text = label.AddComponent<Text>();
        text->SetFontSize(64);
        text->SetColor({1, 0.86f, 0.25f, 1});
    });
}

// --- Pieces ------------------------------------------------------------------------------------

namespace {
// The children should fill width exactly: RowLayout starts at the left edge, so any slack would
// gather on the right and spoil the mirrored order. The foundations do so with 4 x 140 + 3 x 3 =
// 569.
SceneObject* Row(const std::string& name, SceneObject* parent, float width, float spacing, Vector3 at = {}) {
    SceneObject* row = Child(name, parent, at, {width, CardSize.y});
    row->AddComponent<RowLayout>()->SetSpacing(spacing);
    return row;
}

// The top row: [foundations] [waste slot, stock slot], reordered by hand mode.
void BuildTopRow(GameManager& table, TableParts& parts, AnimationManager& animations, SceneObject* root,
                 const TableArt& art) {
    // The two groups fill the row as 569 + 8 + 488 = 1065 units. It spans -535 to 530, so its
    // centre is at -2.5, and the first foundation, 70 units in from the left edge, lands at -465,
    // which is FoundationX(0).
    SceneObject* topRow = Row("TopRow", root, TopRowWidth, TopRowGap, {TopRowCentreX, TopRowY, 0});
    SceneObject* foundations = Row("Foundations", topRow, FoundationsWidth, FoundationGap);
    for (int f = 0; f < DeskData::FoundationCount; ++f) {
        SceneObject* slot = DropSlot("Foundation " + std::to_string(f), TableTags::Foundation, foundations, {});
        AddImage(slot, art.slotFoundation);
        slot->AddComponent<StackLayout>();
        parts.FoundationsLayout.push_back(slot);
    }
    SceneObject* wasteGroup = Row("WasteGroup", topRow, WasteGroupWidth, StockGap);
    // The slot is 340 units wide, room for three cards 100 apart. WasteInSlotX is -170 + 70 =
    // -100, so fan places at -100, 0 and 100 fill it from edge to edge.
    SceneObject* wasteSlot = Child("WasteSlot", wasteGroup, {}, {WasteSlotWidth, CardSize.y});
    // Created before WasteLayout at the same place, so the flat waste lies under the first fan
    // card.
    parts.WasteHolder = Child("WasteHolder", wasteSlot, {WasteInSlotX, 0, 0});
    parts.WasteHolder->AddComponent<StackLayout>();
    parts.WasteLayout = Child("WasteLayout", wasteSlot, {WasteInSlotX, 0, 0});
    parts.WasteLayout->SetTag(TableTags::Waste);
    AddSingleCell(parts.WasteLayout);

    SceneObject* stockSlot = Child("StockSlot", wasteGroup);
    // Created before the button, so the stock's cards draw beneath it and the touchable image
    // stays on top.
    parts.StocksHolder = Child("StocksHolder", stockSlot);
    parts.StocksHolder->AddComponent<StackLayout>();
    SceneObject* button = Child("StockButton", stockSlot);
    parts.StockBtImage = AddImage(button, art.cardBack, true);
    parts.StockButton = button->AddComponent<Button>();
    // The listener holds a reference to the controller, which therefore has to exist for as long
    // as the button can be clicked.
    parts.StockButton->onClick.AddListener([&table] { table.StockButtonClick(); });
    animations.Stock = button;

    auto* handMode = topRow->AddComponent<HandMode>();
    handMode->FoundationGo = foundations;
    handMode->WasteGo = wasteGroup;
    // HandMode moves whole slots: its WasteLayout is the waste slot, not parts.WasteLayout, which
    // is the fan's root inside that slot. Passing the inner one would leave the flat waste behind
    // when the order changes.
    handMode->WasteLayout = wasteSlot;
    handMode->StockButtonGo = stockSlot;
    // Hangs under the table root, outside the rows, so pieces parked in it during a change count
    // in no row's child order.
    handMode->Holder = Child("HandModeHolder", root);
    handMode->gameManager = &table;
    parts.handMode = handMode;
    // Right-handed from the start; the places hold before the first layout pass.
    for (SceneObject* row : {topRow, foundations, wasteGroup}) row->GetComponent<RowLayout>()->RunLayout();
}

void BuildPiles(TableParts& parts, SceneObject* root, const TableArt& art) {
    for (int p = 0; p < DeskData::PileCount; ++p) {
        // With gaps of 12.5 the columns are 152.5 apart, from -457.5 for pile 0 to 457.5 for pile
        // 6.
        SceneObject* slot = DropSlot("Pile " + std::to_string(p), TableTags::Pile, root, {PileX(p), PileRowY, 0});
        AddImage(slot, art.slotPile);
        AddSingleCell(slot);
        parts.PilesLayout.push_back(slot);
    }
}

void BuildParticles(AnimationManager& animations, SceneObject* root, const TableArt& art) {
    for (int suit = 0; suit < 4; ++suit) {
        SceneObject* burst = Child("Particle " + std::to_string(suit), root);
        burst->AddComponent<SparkBurst>();
        // SparkBurst spaces its children by their number, so eight sparks leave 45 degrees apart,
        // and another count needs no change there.
        for (int i = 0; i < SparksPerBurst; ++i)
            AddImage(Child("Spark", burst, {}, SparkSize), art.particles[static_cast<size_t>(suit)]);
        // Left hidden because SparkBurst restarts in OnEnable: showing the object is what plays
        // it.
        burst->SetActive(false);
        animations.ParticleGo[static_cast<size_t>(suit)] = burst;
    }
}

void BuildGlow(AnimationManager& animations, SceneObject* root, const TableArt& art) {
    animations.GlowParent = Child("GlowParent", root);
    animations.GlowParent->AddComponent<Glow>();
    animations.glowcanvas = animations.GlowParent->AddComponent<FadeGroup>();
    // The glow draws above the table's slots, so it has to let touches through to what lies under
    // it.
    animations.glowcanvas->SetBlocksTouches(false);
    animations.Glow = Child("Glow", animations.GlowParent, {}, {AnimationManager::GlowWidth, AnimationManager::GlowHeight});
    AddImage(animations.Glow, art.glow);
    animations.GlowParent->SetActive(false);
}

void BuildPools(TableParts& parts, SceneObject* root) {
    SceneObject* holder = Child("GamePlayPrefabPool", root);
    auto* pools = holder->AddComponent<TvnPrefabPool>();
    // Takes the template from parts, so BuildTable has to set cardPrefab before this runs. Only
    // the card pool is given ExpandIfFull.
    pools->m_poolProperties.emplace_back(GameManager::CardPoolName, Source::Prefab, "", parts.cardPrefab,
                                         CardPoolSize, CardPoolMaximum, Behaviour::ExpandIfFull);
    pools->m_poolProperties.emplace_back(GameManager::ScorePoolName, Source::Prefab, "", MakeScoreFxTemplate(),
                                         ScorePoolSize, ScorePoolMaximum, Behaviour::None);
    parts.GamePlayPrefabPool = pools;
}

// The layers above the table, in drawing order: flying cards, the glow, hint
// copies and score labels, bursts, then the drag layer on top.
void BuildOverlays(TableParts& parts, AnimationManager& animations, SceneObject* root, const TableArt& art) {
    animations.AnimationHolder = Child("AnimationHolder", root);
    BuildGlow(animations, root, art);
    animations.HintHolder = Child("HintHolder", root);
    BuildParticles(animations, root, art);
    parts.DragHolder = Child("DragHolder", root);
    // The controller and the animations get the same layer, so whatever either puts there shares
    // one drawing order.
    animations.DragHolder = parts.DragHolder;
    // The shadow lies first under the drag layer, so a lifted card draws over it.
    parts.CardShadowGo = Child("CardShadow", parts.DragHolder);
    // The sprite is left null here; the colour, black at 0.3 alpha, is set once for whatever
    // sprite follows.
    parts.CardShadow = AddImage(parts.CardShadowGo, nullptr);
    parts.CardShadow->SetColor(ShadowColour);
    parts.CardShadowGo->SetActive(false);
    // Has a card's size but no image, so it draws nothing and only marks a place. TableFit checks
    // which card it hangs on.
    parts.GhostCard = Child("GhostCard", parts.DragHolder);
    animations.GhostCard = parts.GhostCard;
}
}  // namespace

// --- The table -----------------------------------------------------------------------------------

GameManager* BuildTable(SceneObject* canvasRoot, TableSession& session, const TableArt& art) {
    SceneObject* canvasObject = SceneObject::Create("GamePlayCanvas", canvasRoot);
    canvasObject->AddComponent<Canvas>()->SetReferenceSize(ReferenceSize);
    SceneObject* root = Child("Table", canvasObject, {}, ReferenceSize);
    // A sibling of the table root with the same size, so TableFit can give both the same scale.
    SceneObject* cinematic = Child("Cinematic", canvasObject, {}, ReferenceSize);

    // Created ahead of everything that stores a pointer to it, such as HandMode and the stock
    // button's listener.
    auto* table = canvasObject->AddComponent<GameManager>();
    auto* animations = canvasObject->AddComponent<AnimationManager>();
    TableParts parts;
    parts.autoPlayer = canvasObject->AddComponent<AutoPlayer>();
    parts.autoPlayer->gameManager = table;
    table->Bind(session);
    parts.GamePlayCanvas = canvasObject;
    parts.gameplayTranform = root;
    parts.cinematicTranform = cinematic;
    auto* fit = canvasObject->AddComponent<TableFit>();
    fit->table = table;
    parts.cardPrefab = MakeCardTemplate();
    parts.animationManagerScript = animations;
    animations->gameManager = table;

    BuildTopRow(*table, parts, *animations, root, art);
    BuildPiles(parts, root, art);
    // Views pass through LoadHolder during a rebuild; it stays active (so no
    // routine of a view ends there) but draws nothing and takes no touch.
    parts.LoadHolder = Child("LoadHolder", root);
    auto* unseen = parts.LoadHolder->AddComponent<FadeGroup>();
    unseen->SetAlpha(0);
    unseen->SetBlocksTouches(false);
    parts.fakecardHolder = Child("fakecardHolder", root);
    BuildPools(parts, root);
    BuildOverlays(parts, *animations, root, art);
    parts.emptyStockImage = art.stockEmpty;
    parts.blockStockImage = art.stockBlock;

    // Moves parts away, so every builder must have run by now and nothing may read parts
    // afterwards.
    table->Wire(std::move(parts));
    // Needs the wired parts, because FitTable scales the two roots it finds in table->Parts().
    fit->FitTable();
    table->SetCardBack(art.cardBack);
    table->SetCardFaces(art.cardFaces);

    // Hangs on the canvas instead of the table root, so the table's scale does not reach it, and
    // it is added last to draw above the table and the cinematic.
    SceneObject* touchFx = Child("TouchFx", canvasObject);
    touchFx->AddComponent<TvnPrefabPool>();
    touchFx->AddComponent<TouchFxManager>();
    return table;
}
