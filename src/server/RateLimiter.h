#pragma once
// Requests per client address: a bucket of `burst` requests per address that
// refills at `perSecond`; a request finding it empty is refused. Addresses
// whose buckets are full again are forgotten, so the table stays small.
// Safe to call from every request thread.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perSecond <= 0: no limit.
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    bool Allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point filled;
    };
    static constexpr size_t ForgetAbove = 4096;  // addresses kept before full buckets are dropped

    double Refilled(const Bucket& bucket, Clock::time_point now) const;
    void ForgetFull(Clock::time_point now);

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};
