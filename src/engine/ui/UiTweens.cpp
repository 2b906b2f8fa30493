/*
 * Each factory builds a TweenState with two callbacks, begin to record the starting value and
 * apply to write the blend for a given t, and hands it to the current runner. The starting value
 * lives in a shared allocation, because begin writes it and apply reads it after the factory has
 * returned. A null target gives an empty handle.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenRunner.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The image, text and fade-group forms of the tween factories.

namespace {
template <class T> std::shared_ptr<TweenState> StateOn(T* target, float duration) {
    auto state = std::make_shared<TweenState>();
    state->duration = std::max(0.0f, duration);
    state->hasTarget = true;
    // The callbacks capture a bare target pointer, so the state also carries a watch on the
    // target's life.
    state->targetLife = target->Life().Watch();
    state->targetObject = &target->Object();
    return state;
}

TweenHandle Run(std::shared_ptr<TweenState> state) {
    TweenRunner* runner = TweenRunner::Current();
    // Without a runner the state is dropped and the target keeps its value, even for a duration of
    // zero.
    return runner ? runner->Add(std::move(state)) : TweenHandle{};
}

TweenHandle ColourTween(Graphic* target, Color to, float duration, bool alphaOnly) {
    if (!target) return {};
    auto state = StateOn(target, duration);
    auto from = std::make_shared<Color>();
    // The start is read when begin runs, not when the tween is created, so changes made in between
    // are respected.
    state->begin = [target, from] { *from = target->GetColor(); };
    state->apply = [target, from, to, alphaOnly](float t) {
        Color mixed = Lerp(*from, to, t);
        // A fade writes the starting red, green and blue back on each step, so a colour set on the
        // target meanwhile is overwritten.
        target->SetColor(alphaOnly ? from->WithAlpha(mixed.a) : mixed);
    };
    return Run(std::move(state));
}
}  // namespace

TweenHandle Tween::Fade(Image* target, float alpha, float duration) {
    // The zeros are placeholders: with alphaOnly set, only the alpha of this colour reaches the
    // target.
    return ColourTween(target, Color{0, 0, 0, alpha}, duration, true);
}

TweenHandle Tween::Fade(Text* target, float alpha, float duration) {
    return ColourTween(target, Color{0, 0, 0, alpha}, duration, true);
}

TweenHandle Tween::Colour(Image* target, Color to, float duration) { return ColourTween(target, to, duration, false); }

TweenHandle Tween::Colour(Text* target, Color to, float duration) { return ColourTween(target, to, duration, false); }

TweenHandle Tween::Fade(FadeGroup* target, float alpha, float duration) {
    if (!target) return {};
    auto state = StateOn(target, duration);
    auto from = std::make_shared<float>();
    state->begin = [target, from] { *from = target->Alpha(); };
    // Linear blend: from 1 to 0.2, t = 0.5 gives 1 + (0.2 - 1) * 0.5 = 0.6.
    state->apply = [target, from, alpha](float t) { target->SetAlpha(*from + (alpha - *from) * t); };
    return Run(std::move(state));
}
