#pragma once
// The card animations that are not part of an ordinary move: the deal of a
// new game, the flip of a card turned face up, the hint demonstration with
// its glow, the particle burst on a foundation and the floating score.
// It works on the table controller's views and slots, and on the screens'
// announcement line and input blocker.
//
// Every timed step is a routine of this component, so a touch during a hint
// (which stops them all) ends whatever is running together.
//
// Sections (AnimationManager.cpp): lifecycle, new deal, flip, particle, score.
// (AnimationManagerHint.cpp): hint demonstration and its interruption.

#include <array>
#include <string>
#include <vector>

#include "base/Vector3.h"
#include "engine/core/Color.h"
#include "model/DeskData.h"
#include "model/MoveData.h"
#include "runtime/MonoSingleton.h"
#include "table/TableHooks.h"

class Card;
class FadeGroup;
class GameManager;
class Glow;
class SceneObject;
class TableScreens;

class AnimationManager : public MonoSingleton<AnimationManager> {
public:
    static constexpr float GlowWidth = 346;
    static constexpr float GlowHeight = 480;

    SceneObject* AnimationHolder = nullptr;  // flying cards draw above the table
    SceneObject* Stock = nullptr;            // where the deal starts every card
    bool isHint = false;
    SceneObject* HintHolder = nullptr;       // hint copies and score labels
    SceneObject* Glow = nullptr;             // the glow rectangle, sized per hint
    SceneObject* GlowParent = nullptr;       // carries the Glow component and a fade group
    SceneObject* GhostCard = nullptr;        // layout probe
    SceneObject* DragHolder = nullptr;       // resting place of the ghost card
    std::vector<Card*> CardHintList;
    FadeGroup* glowcanvas = nullptr;
    GameManager* gameManager = nullptr;
    std::array<SceneObject*, 4> ParticleGo{};  // one burst per suit
    Color normalCardColor = Color::White();

    TableScreens* screens = nullptr;
    TableHooks hooks;

    void Awake() override;
    void Update() override;

    void NewDeal(const DeskData& deskData);
    void FlipCard(Card* card);
    void HintAnimation(std::vector<MoveData> moves);
    void ShowFoundationParticle(int index, Vector3 position);
    void ShowScore(int score, Card* card);

    // The announcement of the k-th (from 1) of n hint moves.
    static std::string MoveAnnouncement(size_t k, size_t n);

private:
    Routine NewDealRoutine(std::shared_ptr<DeskData> desk);
    void DealOne(Card* card);
    void OfferOneInterruption();
    Routine FlipRoutine(Card* card);
    Routine ParticleRoutine(int index, Vector3 position);
    Routine ScoreRoutine(int score, Card* card);

    Routine HintRoutine(std::vector<MoveData> moves);
    Routine HintMoves(const std::vector<MoveData>& moves);
    Routine HintRecycle();
    Routine HintStockDraw();
    Routine MoveCard(Card* cardHintGo, MoveData _moveData, float moveSpeed);
    Routine GhostPosition(SceneObject* under, Vector3* position);
    Routine HintCleanUp();
    void ShowGlowOn(SceneObject* target, float runLength);
    void ReleaseHintCopy(Card* copy);
    void FinishInterruptedFlips();
    ::Glow* GlowComponent() const;
};
