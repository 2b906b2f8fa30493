/*
 * Moves tweens through time. A state joins the active list, each step advances it by the frame's
 * time, and ended states are erased after the loop. One recursive routine serves plain tweens and
 * sequences, so a normal step and an early completion take the same path through begin, apply and
 * callbacks. Those callbacks may add or end tweens while a loop is running, so the loops that call
 * out work by index or on a copy of the list.
 */
#include "engine/core/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {
constexpr float Epsilon = 1e-5f;
constexpr float Pi = 3.14159265358979f;

// A tween without a target never counts as gone. The weak pointer shows that the target has died
// without touching targetObject.
bool TargetGone(const TweenState& state) { return state.hasTarget && state.targetLife.expired(); }

void Finish(TweenState& state) {
    state.finished = true;
    if (state.onComplete) {
        // Moved out before the call, so the callback runs at most once and stays alive while it
        // runs, even if it changes the state. finished is already set, so a kill made from inside
        // it skips this tween.
        auto callback = std::move(state.onComplete);
        state.onComplete = nullptr;
        callback();
    }
}
}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * Pi / 2);
        // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
        case Ease::Default:
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    }
    return t;
}

TweenRunner* TweenRunner::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Tweens() : nullptr;
}

TweenHandle TweenRunner::Add(std::shared_ptr<TweenState> state) {
    active_.push_back(state);
    return TweenHandle(std::move(state));
}

void TweenRunner::Advance(TweenState& state, float elapsed) {
    if (state.finished) return;
    if (TargetGone(state)) {
        state.finished = true;
        return;
    }
    // begin waits for the first advance, so a sequence member begins only when the sequence
    // reaches its start.
    if (!state.begun) {
        state.begun = true;
        if (state.begin) state.begin();
    }
    state.elapsed = std::min(elapsed, state.duration);
    if (state.isSequence) {
        for (size_t i = 0; i < state.members.size(); ++i) {
            // Members may be appended by callbacks; index rather than iterate.
            TweenState::Member& member = state.members[i];
            // The tolerance lets a member that starts right at the sequence's end still run
            // despite rounding.
            if (member.start > state.elapsed + Epsilon) continue;
            if (member.tween) {
                // A callback may append members and move the vector's storage, so the tween is
                // held here. With the sequence at 0.7, a member starting at 0.5 is moved to 0.2.
                auto keep = member.tween;
                Advance(*keep, state.elapsed - member.start);
            } else if (!member.fired) {
                member.fired = true;
                if (member.callback) member.callback();
            }
        }
    } else if (state.apply) {
        // A zero duration goes straight to the end value instead of dividing by zero.
        const float t = state.duration > 0 ? state.elapsed / state.duration : 1.0f;
        state.apply(Evaluate(state.ease, std::clamp(t, 0.0f, 1.0f)));
    }
    if (state.elapsed >= state.duration - Epsilon) Finish(state);
}

// Ends by the ordinary path, so the last value is applied and onComplete runs, unless the target
// is gone.
void TweenRunner::Complete(TweenState& state) { Advance(state, state.duration); }

void TweenRunner::Step(float deltaTime) {
    // The count is fixed first, so a tween added by a callback waits for the next step.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> state = active_[i];
        if (state->inSequence || state->finished) continue;
        Advance(*state, state->elapsed + deltaTime);
    }
    // Sequence members leave the list too: their sequence holds and advances them.
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const auto& s) { return s->finished || s->inSequence; }),
                  active_.end());
}

int TweenRunner::KillTarget(const SceneObject* target, bool complete) {
    int count = 0;
    // Completing can call Add, which would disturb a loop over active_ itself. Ended tweens stay
    // in active_ until the next Step.
    auto snapshot = active_;
    for (auto& state : snapshot) {
        if (state->finished || state->inSequence || !state->hasTarget || state->targetObject != target) continue;
        if (complete)
            Complete(*state);
        else
            state->finished = true;
        ++count;
    }
    return count;
}

int TweenRunner::KillAll(bool complete) {
    if (complete) return CompleteAll();
    int count = 0;
    for (auto& state : active_)
        if (!state->finished && !state->inSequence) {
            state->finished = true;
            ++count;
        }
    return count;
}

int TweenRunner::CompleteAll() {
    int count = 0;
    auto snapshot = active_;
    for (auto& state : snapshot) {
        if (state->finished || state->inSequence) continue;
        Complete(*state);
        ++count;
    }
    return count;
}

size_t TweenRunner::ActiveCount() const {
    return std::count_if(active_.begin(), active_.end(),
                         [](const auto& s) { return !s->finished && !s->inSequence; });
}
