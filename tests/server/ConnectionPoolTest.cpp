// The connections shared by the request threads: never more open than the
// maximum, a thread waits for one to come back, gives up with an error when
// none does in time, and a connection that failed to open takes no place.

#include <atomic>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "server/ConnectionPool.h"
#include "server/SqliteConnection.h"

namespace {
using namespace std::chrono_literals;

TEST(ConnectionPool, OpensAtMostItsMaximumAndLendsReturnedOnes) {
    std::atomic<int> opened{0};
    ConnectionPool pool([&] {
        ++opened;
        return std::make_unique<SqliteConnection>(":memory:");
    }, 2, 5s);
    auto first = pool.Take();
    std::future<SqlConnection*> third;
    SqlConnection* given = nullptr;
    {
        auto second = pool.Take();
        given = &*second;
        third = std::async(std::launch::async, [&] {
            auto lease = pool.Take();
            return &*lease;
        });
        EXPECT_EQ(third.wait_for(100ms), std::future_status::timeout);
    }
    EXPECT_EQ(third.get(), given);
    EXPECT_EQ(opened, 2);
}

TEST(ConnectionPool, GivesUpWhenNoneComesBackInTime) {
    ConnectionPool pool([] { return std::make_unique<SqliteConnection>(":memory:"); }, 1, 50ms);
    auto held = pool.Take();
    EXPECT_THROW(pool.Take(), SqlError);
}

TEST(ConnectionPool, AConnectionThatFailedToOpenTakesNoPlace) {
    int attempts = 0;
    ConnectionPool pool([&]() -> std::unique_ptr<SqlConnection> {
        if (++attempts == 1) throw SqlError("the database is down");
        return std::make_unique<SqliteConnection>(":memory:");
    }, 1, 50ms);
    EXPECT_THROW(pool.Take(), SqlError);
    EXPECT_NO_THROW(pool.Take());
}
}  // namespace
