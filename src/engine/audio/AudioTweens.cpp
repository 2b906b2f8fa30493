/*
 * Builds a tween state whose callbacks read and set the source's volume, then hands it to the
 * current runner.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenRunner.h"

// The audio-source form of the fade tween: it fades the volume.

TweenHandle Tween::Fade(AudioSource* target, float volume, float duration) {
    TweenRunner* runner = TweenRunner::Current();
    if (!target || !runner) return {};
    auto state = std::make_shared<TweenState>();
    state->duration = std::max(0.0f, duration);
    state->hasTarget = true;
    // Ties the tween to the source's lifetime, since the callbacks hold a raw pointer.
    state->targetLife = target->Life().Watch();
    state->targetObject = &target->Object();
    auto from = std::make_shared<float>();
    // The starting volume is read at begin, not at creation. From 0.8 to 0.2, t = 0.5 sets 0.5.
    state->begin = [target, from] { *from = target->Volume(); };
    state->apply = [target, from, volume](float t) { target->SetVolume(*from + (volume - *from) * t); };
    return runner->Add(std::move(state));
}
