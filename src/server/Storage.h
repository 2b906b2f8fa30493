#pragma once
// Everything the server keeps, over either database: the schema (created and
// migrated at start, its version in schema_version), verified wins with each
// player's best per deal, and analytics events by batch. Every operation is
// one transaction, so a failure leaves nothing half-written; a board is read
// in one statement. Keeps nothing between calls but its connections, so
// several processes may share one database. Throws SqlError.

#include <memory>
#include <string>
#include <vector>

#include "server/ConnectionPool.h"
#include "server/StorageRecords.h"

class Storage {
public:
    static constexpr int SchemaVersion = 2;

    // At most `connections` open at once (requests beyond wait for one).
    explicit Storage(ConnectionPool::Opener open, int connections = ConnectionPool::DefaultMaximum);

    // Stores the win and returns the player's rank on the deal's score board.
    std::int64_t AddWin(const VerifiedWin& win);
    // Stores many wins in one transaction (seeding, restoring).
    void Import(const std::vector<VerifiedWin>& wins);
    BoardPage ReadBoard(const BoardQuery& query);

    // False when the batch was stored before (then nothing is stored again).
    bool AddEvents(const std::string& batch, const std::vector<StoredEvent>& events);
    std::vector<EventCount> CountEvents();

    int StoredSchemaVersion();

private:
    void Migrate();
    // The statements that store a win and keep the player's best.
    std::vector<SqlStatement> StoreWin(const VerifiedWin& win) const;

    ConnectionPool pool_;
    std::string keepBest_;       // for this backend
    std::string boardRows_[2];   // by score, by moves
};
