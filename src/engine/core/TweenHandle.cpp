/*
 * Changes and queries tween states through a weak reference, which each call locks first; once the
 * state is gone, settings do nothing and queries give false or 0. A sequence is a list of members
 * with start times, where duration marks the present end and lastStart the place where Join puts
 * the next member.
 */
#include "engine/core/TweenHandle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TweenRunner.h"

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto state = Lock()) state->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto state = Lock()) state->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const {
    auto state = Lock();
    return state && !state->finished;
}

float TweenHandle::Duration() const {
    auto state = Lock();
    return state ? state->duration : 0.0f;
}

void TweenHandle::Kill(bool complete) {
    auto state = Lock();
    // A finished tween is left alone, so Complete() after Kill() does not run the callback.
    if (!state || state->finished) return;
    if (complete)
        TweenRunner::Complete(*state);
    else
        state->finished = true;
}

void TweenHandle::Complete() { Kill(true); }

namespace {
std::shared_ptr<TweenState> SequenceOf(const std::shared_ptr<TweenState>& state) {
    if (state && state->isSequence) return state;
    Log::Warning("Tween member added to something that is not a running sequence");
    return nullptr;
}

void AddMember(TweenState& sequence, TweenState::Member member, float end) {
    sequence.lastStart = member.start;
    // A joined member may end before the sequence does, so the end only ever moves later here.
    sequence.duration = std::max(sequence.duration, end);
    sequence.members.push_back(std::move(member));
}
}  // namespace

TweenHandle& TweenHandle::Append(TweenHandle tween) {
    auto sequence = SequenceOf(Lock());
    auto member = tween.Lock();
    if (!sequence || !member) return *this;
    member->inSequence = true;
    const float start = sequence->duration;
    // The end is worked out once, from the member's duration at this moment, so a nested sequence
    // has to be filled before it is appended.
    AddMember(*sequence, {start, member, nullptr}, start + member->duration);
    return *this;
}

TweenHandle& TweenHandle::Join(TweenHandle tween) {
    auto sequence = SequenceOf(Lock());
    auto member = tween.Lock();
    if (!sequence || !member) return *this;
    member->inSequence = true;
    // After appending 0.1, 0.2 and 0.3 seconds, lastStart is 0.3 and the duration 0.6. Joining a
    // tween of 0.5 runs it from 0.3 to 0.8, and the duration becomes 0.8. lastStart stays at 0.3,
    // so further joins start there too.
    const float start = sequence->lastStart;
    AddMember(*sequence, {start, member, nullptr}, start + member->duration);
    return *this;
}

TweenHandle& TweenHandle::AppendInterval(float seconds) {
    if (auto sequence = SequenceOf(Lock())) {
        // lastStart moves to the beginning of the pause, so a Join right after it runs during the
        // pause; an Append waits until it is over.
        sequence->lastStart = sequence->duration;
        sequence->duration += seconds;
    }
    return *this;
}

TweenHandle& TweenHandle::AppendCallback(std::function<void()> callback) {
    if (auto sequence = SequenceOf(Lock())) {
        const float start = sequence->duration;
        // A call takes no time, so its end equals its start and the duration stays as it was.
        AddMember(*sequence, {start, nullptr, std::move(callback)}, start);
    }
    return *this;
}
