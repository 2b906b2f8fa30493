#pragma once
// Tween factories: each starts a tween on its target and returns its handle
// (engine/core/TweenHandle.h for settings, sequences and callbacks).
//
//   Move / MoveLocal     world or local position
//   Scale / ScaleX / ScaleY   whole local scale, or one axis
//   Rotate               local rotation, degrees
//   Punch                shakes the local position by punch and back:
//                        vibrato swings; elasticity 0 stays on the punch side
//   Fade                 alpha of an image, a text, a fade group; volume of
//                        an audio source
//   Colour               colour of an image or text
//   Value                any float, through a setter (no target)
//   Sequence             an empty sequence to Append/Join into
//   Kill / KillAll / CompleteAll   end tweens at once (Kill(object) also ends
//                        the tweens of its components)

#include <functional>

#include "base/Vector3.h"
#include "engine/core/Color.h"
#include "engine/core/TweenHandle.h"

class SceneObject;
class Image;
class Text;
class FadeGroup;
class AudioSource;

class Tween {
public:
    static TweenHandle Move(SceneObject* target, Vector3 to, float duration);
    static TweenHandle MoveLocal(SceneObject* target, Vector3 to, float duration);
    static TweenHandle Scale(SceneObject* target, float to, float duration);
    static TweenHandle Scale(SceneObject* target, Vector3 to, float duration);
    static TweenHandle ScaleX(SceneObject* target, float to, float duration);
    static TweenHandle ScaleY(SceneObject* target, float to, float duration);
    static TweenHandle Rotate(SceneObject* target, float degrees, float duration);
    static TweenHandle Punch(SceneObject* target, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1);

    static TweenHandle Fade(Image* target, float alpha, float duration);
    static TweenHandle Fade(Text* target, float alpha, float duration);
    static TweenHandle Fade(FadeGroup* target, float alpha, float duration);
    static TweenHandle Fade(AudioSource* target, float volume, float duration);
    static TweenHandle Colour(Image* target, Color to, float duration);
    static TweenHandle Colour(Text* target, Color to, float duration);

    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter);
    static TweenHandle Sequence();

    static int Kill(const SceneObject* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int CompleteAll();
};
