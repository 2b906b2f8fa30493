/*
 * Turns each request into a TweenState and hands it to the current TweenRunner. For transform
 * tweens, begin reads the start value and apply writes the value for a progress t, with
 * VectorTween shared by all of them but Punch. The states are reached later through the returned
 * handles, or by target through Kill. With no runner, starting gives an empty handle and ending
 * gives 0.
 */
#include "engine/core/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TweenRunner.h"

// Factories for transform tweens; the image, text, fade-group and audio
// forms live beside those components (ui/UiTweens.cpp, audio/AudioTweens.cpp).

namespace {
std::shared_ptr<TweenState> NewState(SceneObject* target, float duration) {
    auto state = std::make_shared<TweenState>();
    // A negative duration counts as zero.
    state->duration = std::max(0.0f, duration);
    if (target) {
        state->hasTarget = true;
        // The raw pointer alone cannot show that the object was destroyed, so a watch on its life
        // goes with it. Value and Sequence pass no target and leave hasTarget unset.
        state->targetLife = target->Life().Watch();
        state->targetObject = target;
    }
    return state;
}

TweenHandle Run(std::shared_ptr<TweenState> state) {
    TweenRunner* runner = TweenRunner::Current();
    if (!runner) {
        Log::Warning("Tween started with no engine running");
        // Chained calls on this empty handle do nothing, so callers need not test it.
        return {};
    }
    return runner->Add(std::move(state));
}

// t 0 gives from and t 1 gives to; nothing clamps t, so values outside that range extrapolate.
Vector3 Mix(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }

// Starts a tween of a Vector3 read by get and written by set at its first step.
template <class Get, class Set>
TweenHandle VectorTween(SceneObject* target, Vector3 to, float duration, Get get, Set set) {
    if (!target) return {};
    auto state = NewState(target, duration);
    // begin and apply are separate closures, so the start value lives in a cell that both share.
    // begin has to run before the first apply, and both use the raw target, so neither may run
    // once it is destroyed.
    auto from = std::make_shared<Vector3>();
    state->begin = [target, from, get] { *from = get(target->GetTransform()); };
    state->apply = [target, from, to, set](float t) { set(target->GetTransform(), Mix(*from, to, t)); };
    return Run(std::move(state));
}
}  // namespace

// Each step converts the world position back through the parent, so the path stays straight in
// world space even when the parent moves meanwhile.
TweenHandle Tween::Move(SceneObject* target, Vector3 to, float duration) {
    return VectorTween(
        target, to, duration, [](Transform& t) { return t.Position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

TweenHandle Tween::MoveLocal(SceneObject* target, Vector3 to, float duration) {
    return VectorTween(
        target, to, duration, [](Transform& t) { return t.LocalPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}

TweenHandle Tween::Scale(SceneObject* target, Vector3 to, float duration) {
    return VectorTween(
        target, to, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

TweenHandle Tween::Scale(SceneObject* target, float to, float duration) {
    return Scale(target, Vector3{to, to, to}, duration);
}

TweenHandle Tween::ScaleX(SceneObject* target, float to, float duration) {
    // The zeros for y and z are mixed as well, but the setter uses only v.x.
    return VectorTween(
        target, Vector3{to, 0, 0}, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) {
            // The other axes are read again at each step, so ScaleX and ScaleY can run together on
            // one object without undoing each other.
            Vector3 s = t.LocalScale();
            t.SetLocalScale({v.x, s.y, s.z});
        });
}

TweenHandle Tween::ScaleY(SceneObject* target, float to, float duration) {
    return VectorTween(
        target, Vector3{0, to, 0}, duration, [](Transform& t) { return t.LocalScale(); },
        [](Transform& t, Vector3 v) {
            Vector3 s = t.LocalScale();
            t.SetLocalScale({s.x, v.y, s.z});
        });
}

TweenHandle Tween::Rotate(SceneObject* target, float degrees, float duration) {
    // The angle travels in x and is mixed as a plain number, with no shortest way round: from 350
    // to 10 it turns back through 340 degrees.
    return VectorTween(
        target, Vector3{degrees, 0, 0}, duration, [](Transform& t) { return Vector3{t.LocalRotation(), 0, 0}; },
        [](Transform& t, Vector3 v) { t.SetLocalRotation(v.x); });
}

// The offset swings vibrato half-waves and decays linearly to zero, so the
// object ends where it started; swings against the punch are scaled by
// elasticity.
TweenHandle Tween::Punch(SceneObject* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!target) return {};
    auto state = NewState(target, duration);
    // A curve would space the swings unevenly in time, so progress starts out linear; SetEase on
    // the handle can still change it.
    state->ease = Ease::Linear;
    auto origin = std::make_shared<Vector3>();
    state->begin = [target, origin] { *origin = target->GetTransform().LocalPosition(); };
    state->apply = [=](float t) {
        // With vibrato 10, t 0.05 gives sin(pi / 2) * 0.95 = 0.95 and t 0.15 gives sin(1.5 * pi) *
        // 0.85 = -0.85. At t 1 the factor 1 - t is zero, which brings the object back to its
        // origin.
        float swing = std::sin(t * static_cast<float>(vibrato) * 3.14159265358979f) * (1 - t);
        if (swing < 0) swing *= elasticity;
        // The offset is added to the stored origin and not to the present position, so steps do
        // not pile up, but other changes to the local position during the punch are overwritten.
        target->GetTransform().SetLocalPosition(*origin + punch * swing);
    };
    return Run(std::move(state));
}

TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    // With no target there is no life to watch, so whatever the setter captures must outlive the
    // tween, or the tween must be killed first.
    auto state = NewState(nullptr, duration);
    state->apply = [from, to, setter = std::move(setter)](float t) { setter(from + (to - from) * t); };
    return Run(std::move(state));
}

TweenHandle Tween::Sequence() {
    // The sequence goes to the runner while still empty, with length 0; members added through the
    // handle extend it.
    auto state = NewState(nullptr, 0);
    state->isSequence = true;
    return Run(std::move(state));
}

int Tween::Kill(const SceneObject* target, bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->KillTarget(target, complete) : 0;
}

int Tween::KillAll(bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->KillAll(complete) : 0;
}

int Tween::CompleteAll() {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->CompleteAll() : 0;
}
