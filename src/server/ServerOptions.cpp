/*
 * Turns the command line into ServerSettings and holds the usage text. Parse first checks the
 * options' form, then lets --help end the work early, then reads the numbers, then the texts, and
 * last checks that one database was chosen. It stops at the first fault with a message in *error.
 */
#include "server/ServerOptions.h"

#include "tools/CommandLine.h"

#ifndef SOLITAIRE_DATA_DIR
// Must be a string literal, since Usage joins it to its neighbours at compile time. This fallback
// is relative to the working directory.
#define SOLITAIRE_DATA_DIR "data"
#endif

const char* ServerOptions::Usage() {
    // The defaults for host, port, rate, burst, threads and connections are written out by hand,
    // so a change in ServerSettings has to be repeated here. Only the catalogue folder follows its
    // macro.
    return "usage: solitaire-server --data DIR [options]\n"
           "       solitaire-server --postgres CONNINFO [options]\n"
           "\n"
           "The game's server: leaderboards of wins it has replayed, the remote\n"
           "configuration, the analytics event intake and the asset bundles.\n"
           "\n"
           "  --data DIR          keep the boards and events in DIR/solitaire.sqlite\n"
           "  --postgres CONNINFO keep them in PostgreSQL instead (libpq's connection text,\n"
           "                      e.g. \"host=/run/postgresql dbname=solitaire\"; a password\n"
           "                      goes in PGPASSWORD or ~/.pgpass)\n"
           "  --config FILE       JSON document served at GET /config (default: {})\n"
           "  --bundles DIR       folder served under GET /bundles/\n"
           "  --catalogues DIR    folder with draw1.catalogue and draw3.catalogue\n"
           "                      (default: " SOLITAIRE_DATA_DIR ")\n"
           "  --host ADDRESS      address to listen on (default 127.0.0.1)\n"
           "  --port N            port (default 8080; 0 picks a free one and prints it)\n"
           "  --rate N            requests per second allowed per client address (default 20; 0: no limit)\n"
           "  --burst N           requests a client may send at once before the rate applies (default 40)\n"
           "  --threads N         request threads; each open keep-alive connection holds one,\n"
           "                      later ones wait for a free thread (default 32)\n"
           "  --connections N     database connections this process opens at most; a request\n"
           "                      holds one only while it reads or writes, the others wait\n"
           "                      (default 10: ten processes stay within PostgreSQL's\n"
           "                      default max_connections of 100, which counts them all)\n"
           "  --help              this text\n"
           "\n"
           "One line per request goes to standard error. SIGTERM or SIGINT stops the\n"
           "server after the requests in progress.\n";
}

bool ServerOptions::Parse(const std::vector<std::string>& args, ServerSettings& settings, bool* help,
                          std::string* error) {
    CommandLine line;
    // The options that take a value; --help stands alone as a flag. A new option has to be named
    // here as well as read below.
    const std::set<std::string> values = {"--data",  "--postgres", "--config", "--bundles", "--catalogues",
                                          "--host",  "--port",     "--rate",   "--burst",   "--threads",
                                          "--connections"};
    if (!line.Parse(args, values, {"--help"}, error)) return false;
    *help = line.Has("--help");
    // Returns before the database check, so --help works by itself. The settings are still
    // untouched at this point.
    if (*help) return true;
    if (!line.Arguments().empty()) {
        *error = "unexpected argument " + line.Arguments().front();
        return false;
    }
    // The numbers land in locals first, so a bad one leaves the settings as they were.
    std::int64_t port = 0, rate = 0, burst = 0, threads = 0, connections = 0;
    // Each call passes the present setting along as the default, which keeps those values in
    // ServerSettings alone. The burst starts at 1, not 0, because RateLimiter needs a whole token
    // to let a request through.
    if (!line.Integer("--port", 0, 65535, settings.port, port, error) ||
        !line.Integer("--rate", 0, 1000000, static_cast<std::int64_t>(settings.ratePerSecond), rate, error) ||
        !line.Integer("--burst", 1, 1000000, static_cast<std::int64_t>(settings.rateBurst), burst, error) ||
        !line.Integer("--threads", 1, 256, settings.threads, threads, error) ||
        !line.Integer("--connections", 1, 1000, settings.connections, connections, error))
        return false;
    // The ranges checked above make these narrowing casts lossless.
    settings.port = static_cast<int>(port);
    settings.ratePerSecond = static_cast<double>(rate);
    settings.rateBurst = static_cast<double>(burst);
    settings.threads = static_cast<int>(threads);
    settings.connections = static_cast<int>(connections);
    settings.dataDir = line.Value("--data");
    settings.postgres = line.Value("--postgres");
    settings.configFile = line.Value("--config");
    settings.bundlesDir = line.Value("--bundles");
    settings.catalogues = line.Value("--catalogues", SOLITAIRE_DATA_DIR);
    settings.host = line.Value("--host", settings.host);
    // Equal means both are empty or both are given, and either is refused. An explicitly empty
    // --data counts as not given. The settings are already filled in by now, so the caller must
    // not use them after false.
    if (settings.dataDir.empty() == settings.postgres.empty()) {
        *error = "give exactly one of --data DIR and --postgres CONNINFO";
        return false;
    }
    return true;
}
