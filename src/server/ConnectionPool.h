#pragma once
// Connections shared by the request threads: a thread leases one for the
// length of one storage operation and gives it back. Connections are opened
// as needed up to a maximum; a thread finding them all leased waits for one,
// and gives up with SqlError when none comes back in time (a database that
// hangs answers 503, not a pile of waiting threads).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/SqlConnection.h"

class ConnectionPool {
public:
    using Opener = std::function<std::unique_ptr<SqlConnection>()>;

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() { pool_.GiveBack(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqlConnection& operator*() const { return *connection_; }
        SqlConnection* operator->() const { return connection_.get(); }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<SqlConnection> connection_;
    };

    static constexpr int DefaultMaximum = 10;
    static constexpr std::chrono::seconds DefaultWait{10};

    explicit ConnectionPool(Opener open, int maximum = DefaultMaximum,
                            std::chrono::milliseconds wait = DefaultWait)
        : open_(std::move(open)), maximum_(maximum), wait_(wait) {}

    Lease Take();

private:
    void GiveBack(std::unique_ptr<SqlConnection> connection);

    Opener open_;
    const int maximum_;
    const std::chrono::milliseconds wait_;
    std::mutex mutex_;
    std::condition_variable returned_;
    int opened_ = 0;  // leased and idle ones
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};
