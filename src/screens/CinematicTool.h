#pragma once
// The celebration over the table when a game is won, then the result
// screen. Ten cinematics, all played with the table's 52 card views:
//   0 circle    the cards lay a ring, turn face down and fly to the stock
//   1 classic   the cards bounce out of the foundations, one after another
//   2 line      two lanes, red and black, march across the screen
//   3 wheel     the cards fan into a wheel that spins and spreads out
//   4..9        clubs, heart, spade, crown, highway, diamond: the cards
//               follow each other along the shape, fading as they go
// Input is blocked while a cinematic starts; the result screen shows after
// one to four seconds (the circle: at its end) and frees the input. The next
// deal ends a running cinematic (the circle always runs to its end) and
// puts every card back as it was.
//
// Sections of the source: 1. play and end  2. circle  3. classic  4. line
// 5. wheel  6. shapes

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TweenHandle.h"
#include "screens/CinematicStage.h"

class UIManager;

class CinematicTool : public Component {
public:
    static constexpr int CinematicCount = 10;
    static constexpr float ClassicCinematicDelay = 0.9f;  // between two foundations' cascades
    static constexpr float ClassicCardDelay = 0.3f;      // between two cards of one cascade
    static constexpr float ClassicSeconds = 3.2f;        // one card's bounce

    // When it holds an integer 0..9, that cinematic plays instead of a random one.
    std::string test;
    UIManager* manager = nullptr;
    // The table's pieces, asked for at each win.
    std::function<CinematicStage()> stageSource;
    int cardDoneMove = 0;
    float RotateSpeed = -40;  // wheel degrees per second
    float moveSpeed = 550;    // wheel spread, units per second
    float moveDistance = 1400;

    // Plays the cinematic (chosen by test or at random); returns its number, or -1 without a table.
    int Play();
    // The next deal starts: stops a running cinematic and restores the cards.
    void NotifyEndCinematic();
    bool Playing() const { return playing_; }
    int ChooseCinematic();

    void OnDestroy() override;

private:
    Routine Circle();
    Routine Classic();
    Routine ClassicCascade(int foundation);
    Routine Line();
    Routine Wheel();
    Routine Shape(int curve);
    Routine ShowWinLater(float seconds);
    void ShowWin();
    void TakeCards();
    void RestoreCards();
    Vector3 LocalOf(SceneObject* object) const;
    SceneObject* Card(int id) const { return stage_.cards[static_cast<size_t>(id)]; }

    CinematicStage stage_;
    std::vector<TweenHandle> tweens_;
    SceneObject* wheelCentre_ = nullptr;
    bool playing_ = false;
    bool restorable_ = false;
    std::mt19937 random_{std::random_device{}()};
};
