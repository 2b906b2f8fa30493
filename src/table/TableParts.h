#pragma once
// The scene objects of the table, made once by the table builder and handed
// to the table controller (GameManager::Wire): the pool of temporary copies,
// the card template, the stock button and its sprites, the slots and holders
// the views hang from, the overlays, the roots scaled on wide screens and the
// table's sibling components. All of them live in the table's scene.

#include <vector>

#include "engine/core/Template.h"
#include "engine/render/Sprite.h"

class AnimationManager;
class AutoPlayer;
class Button;
class HandMode;
class Image;
class SceneObject;
class TvnPrefabPool;

struct TableParts {
    TvnPrefabPool* GamePlayPrefabPool = nullptr;  // pools "CardPrefab" and "ScoreFx"
    Template cardPrefab;                          // template of a card view
    Image* StockBtImage = nullptr;
    Button* StockButton = nullptr;
    SpritePtr emptyStockImage, blockStockImage;   // the stock is empty and may recycle / may not
    std::vector<SceneObject*> PilesLayout;        // 7 pile slots
    std::vector<SceneObject*> FoundationsLayout;  // 4 foundation slots
    SceneObject* WasteLayout = nullptr;           // the fan hangs from it
    SceneObject* WasteHolder = nullptr;           // older, unfanned waste views
    SceneObject* StocksHolder = nullptr;
    SceneObject* GamePlayCanvas = nullptr;        // its scale converts layout units to world units
    SceneObject* DragHolder = nullptr;            // dragged and flying cards, above the table
    Image* CardShadow = nullptr;                  // drag shadow, under the dragged card
    SceneObject* CardShadowGo = nullptr;
    SceneObject* LoadHolder = nullptr;            // every view passes through it during a rebuild
    SceneObject* GhostCard = nullptr;             // invisible marker of where a card will land
    SceneObject* fakecardHolder = nullptr;        // parking place of the fan-measuring views
    SceneObject* gameplayTranform = nullptr;      // roots scaled on wide screens
    SceneObject* cinematicTranform = nullptr;
    AnimationManager* animationManagerScript = nullptr;
    AutoPlayer* autoPlayer = nullptr;             // auto-complete and the demonstration
    HandMode* handMode = nullptr;                 // order of the top row (left- or right-handed)
};
