#pragma once
// A reference to a running tween or sequence, for chaining settings, waiting
// and ending it. Created by the factories of engine/core/Tween.h.
//
//     Tween::Move(card, target, 0.5f).SetEase(Ease::InSine).OnComplete([&] { done = true; });
//
//     TweenHandle s = Tween::Sequence();
//     s.Append(Tween::Scale(label, 1.4f, 0.1f));
//     s.Append(Tween::Scale(label, 1.0f, 0.2f));
//     s.Append(Tween::MoveLocal(label, up, 0.3f).SetEase(Ease::InOutQuad));
//     s.Join(Tween::Fade(text, 0, 0.5f).SetEase(Ease::Linear));   // at the same time
//     s.OnComplete([&] { pool.Despawn(label); });
//
// A tween takes its start value when it first runs (for a sequence member:
// when its turn comes). The completion callback runs exactly once, when the
// tween reaches its end or is completed early; a killed tween never calls it.
// A tween whose target is destroyed ends silently. IsActive() is false once a
// tween has ended in any way.

#include <functional>
#include <memory>

// Easing curves; Default is the library's default, a quadratic ease-out.
enum class Ease { Default, Linear, InSine, InOutQuad, OutQuad };

float Evaluate(Ease ease, float t);

struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& OnComplete(std::function<void()> callback);
    bool IsActive() const;
    float Duration() const;
    // Ends the tween now, without its callback unless complete is true.
    void Kill(bool complete = false);
    // Jumps to the end and runs the completion callback.
    void Complete();

    // Sequences only: add after the current end, or at the start of the last
    // appended member, a pause, or a call at the current end.
    TweenHandle& Append(TweenHandle tween);
    TweenHandle& Join(TweenHandle tween);
    TweenHandle& AppendInterval(float seconds);
    TweenHandle& AppendCallback(std::function<void()> callback);

private:
    std::shared_ptr<TweenState> Lock() const { return state_.lock(); }
    std::weak_ptr<TweenState> state_;
};
