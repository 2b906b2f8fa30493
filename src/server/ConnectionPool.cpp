#include "server/ConnectionPool.h"

ConnectionPool::Lease ConnectionPool::Take() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
    }
    return Lease(*this, open_());
}

void ConnectionPool::GiveBack(std::unique_ptr<SqlConnection> connection) {
    if (!connection) return;
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(connection));
}
