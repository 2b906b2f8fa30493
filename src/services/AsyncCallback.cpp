/*
 * Chained settings that change the task at once; only a new id and a clock-based delay go through
 * queue_, which is null outside a queue.
 */
#include "services/AsyncCallback.h"

#include "services/AsyncQueue.h"

AsyncCallback& AsyncCallback::SetId(const std::string& newId) {
    if (queue_)
        queue_->ReRegister(*this, newId);
    else
        id = newId;
    return *this;
}

AsyncCallback& AsyncCallback::SetGroup(const std::string& name) {
    group = name;
    return *this;
}

AsyncCallback& AsyncCallback::Delay(float delay, bool add) {
    // With the clock at 100 and the task due at 115, Delay(5) gives 120 and Delay(5, true) gives
    // 105.
    const double from = add && queue_ ? queue_->realTime() : time;
    time = from + delay;
    return *this;
}

AsyncCallback& AsyncCallback::Repeat(int count, std::optional<float> interval) {
    repeatCount = count;
    if (interval) repeatDelay = *interval;
    return *this;
}

AsyncCallback& AsyncCallback::Stop() {
    isDie = true;
    return *this;
}

AsyncCallback& AsyncCallback::AllowSpeedUp(bool value) {
    speedUp = value;
    return *this;
}
