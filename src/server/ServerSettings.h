#pragma once
// How solitaire-server runs: where it listens, where it keeps its data, what
// it serves, and its limits. Read from the command line (ServerOptions).

#include <cstddef>
#include <string>

#include "server/ConnectionPool.h"

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string dataDir;     // SQLite: DIR/solitaire.sqlite
    std::string postgres;    // libpq connection text; when set, PostgreSQL instead of SQLite
    std::string configFile;  // the remote configuration document served at /config
    std::string bundlesDir;  // the folder served under /bundles/
    std::string catalogues;  // the folder holding draw1.catalogue and draw3.catalogue
    double ratePerSecond = 20;  // requests per second and client address; 0: no limit
    double rateBurst = 40;
    std::size_t maxBodyBytes = 1 << 20;
    // A keep-alive connection holds its thread until it closes (or idles 5 s),
    // so this many clients are served at once; idle threads cost nothing.
    int threads = 32;
    // Database connections of this process. A request holds one only while
    // it reads or writes, so fewer than the threads serve them all; several
    // processes on one PostgreSQL together stay under its max_connections
    // (100 by default).
    int connections = ConnectionPool::DefaultMaximum;
};
