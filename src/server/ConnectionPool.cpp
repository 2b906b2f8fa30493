/*
 * Hands out idle connections first and opens a new one only below the maximum. opened_ and idle_
 * change only under the mutex, while opening happens outside it so that a slow database does not
 * block returns.
 */
#include "server/ConnectionPool.h"

#include <string>

ConnectionPool::Lease ConnectionPool::Take() {
    {
        std::unique_lock lock(mutex_);
        const bool free = returned_.wait_for(lock, wait_, [&] { return !idle_.empty() || opened_ < maximum_; });
        if (!free)
            throw SqlError("all " + std::to_string(maximum_) + " database connections stayed busy for " +
                           std::to_string(wait_.count()) + " ms");
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        // Reserves the place before unlocking, so threads opening at the same time cannot exceed
        // the maximum.
        ++opened_;
    }
    try {
        return Lease(*this, open_());
    } catch (...) {
        std::lock_guard lock(mutex_);
        // Frees the reserved place and wakes a waiter, which may now open one itself.
        --opened_;
        returned_.notify_one();
        throw;
    }
}

void ConnectionPool::GiveBack(std::unique_ptr<SqlConnection> connection) {
    if (!connection) return;
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    returned_.notify_one();
}
