#pragma once
// Connections shared by the request threads: a thread leases one for the
// length of its request and gives it back; new ones are opened as needed.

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

    explicit ConnectionPool(Opener open) : open_(std::move(open)) {}

    Lease Take();

private:
    void GiveBack(std::unique_ptr<SqlConnection> connection);

    Opener open_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<SqlConnection>> idle_;
};
