#pragma once
// Keeps the running tweens and steps them once per frame with the frame's
// game time (after the routines, before the late updates). One per engine;
// game code uses engine/core/Tween.h.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/TweenHandle.h"

class SceneObject;

struct TweenState {
    struct Member {
        float start = 0;
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    // Target: the tween ends silently once targetLife expires.
    bool hasTarget = false;
    std::weak_ptr<char> targetLife;
    const SceneObject* targetObject = nullptr;

    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::Default;
    bool begun = false;
    bool finished = false;
    bool inSequence = false;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onComplete;

    bool isSequence = false;
    float lastStart = 0;
    std::vector<Member> members;
};

class TweenRunner {
public:
    static TweenRunner* Current();

    TweenHandle Add(std::shared_ptr<TweenState> state);
    void Step(float deltaTime);

    int KillTarget(const SceneObject* target, bool complete);
    int KillAll(bool complete);
    int CompleteAll();
    size_t ActiveCount() const;

    // Moves state to its time elapsed, running begin, apply and callbacks.
    static void Advance(TweenState& state, float elapsed);
    static void Complete(TweenState& state);

private:
    std::vector<std::shared_ptr<TweenState>> active_;
};
