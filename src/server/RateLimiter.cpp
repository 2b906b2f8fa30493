/*
 * Limits requests with one token bucket per address, refilled without a timer: Allow credits the
 * time passed whenever that address asks again.
 */
#include "server/RateLimiter.h"

#include <algorithm>

double RateLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
    return std::min(burst_, bucket.tokens + seconds * perSecond_);
}

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    if (perSecond_ <= 0) return true;
    std::lock_guard lock(mutex_);
    if (buckets_.size() > ForgetAbove) ForgetFull(now);
    auto [at, fresh] = buckets_.try_emplace(address, Bucket{burst_, now});
    Bucket& bucket = at->second;
    bucket.tokens = fresh ? burst_ : Refilled(bucket, now);
    bucket.filled = now;
    // At 20 per second, a bucket emptied 0.1 s ago holds 2. Refusals take nothing, so retrying
    // does not delay the refill.
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

void RateLimiter::ForgetFull(Clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) { return Refilled(entry.second, now) >= burst_; });
}
