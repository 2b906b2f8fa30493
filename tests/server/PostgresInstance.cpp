/*
 * Builds a throwaway PostgreSQL cluster, runs it and hands out connection texts for it. Start
 * finds the programs, makes the folder, runs initdb to its end, launches postgres and pings it
 * until it answers; a step that fails sets *why and returns null, and the destructor of the
 * half-built instance clears up. Under root both programs run through AsOwner as another account,
 * so the folder changes hands before initdb writes to it.
 */
#include "PostgresInstance.h"

#include <csignal>
#include <filesystem>
#include <pwd.h>
#include <thread>
#include <unistd.h>

#include <libpq-fe.h>

namespace fs = std::filesystem;

namespace {
constexpr int Port = 5432;  // names the socket file only; nothing listens on TCP

// Debian keeps the server programs beside their version, out of PATH.
std::string FindBinaries() {
    // With the error code, a missing directory gives an empty loop instead of an exception. With
    // several versions installed, the first one listed wins, in no fixed order.
    std::error_code error;
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql", error))
        if (fs::exists(version.path() / "bin" / "initdb") && fs::exists(version.path() / "bin" / "postgres"))
            return (version.path() / "bin").string();
    return {};
}

// setpriv changes the ids and then becomes the command itself, so a signal sent to the child
// reaches postgres and not a wrapper.
std::vector<std::string> AsOwner(std::vector<std::string> command) {
    if (geteuid() != 0) return command;
    command.insert(command.begin(), {"setpriv", "--reuid=postgres", "--regid=postgres", "--init-groups"});
    return command;
}

bool WaitReady(const std::string& conninfo) {
    // 300 tries 50 ms apart give the server about 15 s.
    for (int attempt = 0; attempt < 300; ++attempt) {
        if (PQping(conninfo.c_str()) == PQPING_OK) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}
}  // namespace

std::unique_ptr<PostgresInstance> PostgresInstance::Start(std::string* why) {
    const std::string bin = FindBinaries();
    if (bin.empty()) {
        *why = "the PostgreSQL server programs are not installed (Debian package postgresql)";
        return nullptr;
    }
    passwd* owner = geteuid() == 0 ? getpwnam("postgres") : nullptr;
    if (geteuid() == 0 && !owner) {
        *why = "running as root without the postgres account";
        return nullptr;
    }
    std::unique_ptr<PostgresInstance> instance(new PostgresInstance);
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/solitaire-pg-XXXXXX";
    instance->folder_ = mkdtemp(pattern) ? pattern : "";
    if (owner && chown(instance->folder_.c_str(), owner->pw_uid, owner->pw_gid) != 0) instance->folder_.clear();
    if (instance->folder_.empty()) {
        *why = "no temporary folder";
        return nullptr;
    }
    const std::string data = instance->folder_ + "/data";
    ChildProcess initdb(AsOwner({bin + "/initdb", "-D", data, "-A", "trust", "-U", "solitaire", "-E", "UTF8",
                                 "--no-sync", "--no-instructions"}));
    if (initdb.Wait(std::chrono::seconds(60)) != 0) {
        *why = "initdb failed";
        return nullptr;
    }
    // An empty listen_addresses turns TCP off and -k puts the socket in the folder, so instances
    // can share one port number. fsync=off gives up only what a crash of the machine would lose.
    instance->server_ = std::make_unique<ChildProcess>(
        AsOwner({bin + "/postgres", "-D", data, "-k", instance->folder_, "-p", std::to_string(Port), "-c",
                 "listen_addresses=", "-c", "fsync=off", "-c", "max_connections=60"}),
        instance->folder_ + "/server.log");
    if (!WaitReady(instance->Conninfo("postgres"))) {
        *why = "the PostgreSQL server did not start (" + instance->folder_ + "/server.log)";
        return nullptr;
    }
    return instance;
}

PostgresInstance::~PostgresInstance() {
    if (server_) {
        server_->Signal(SIGINT);  // fast shutdown: ends the sessions, then stops
        if (!server_->Wait(std::chrono::seconds(10))) server_->Signal(SIGKILL);
        server_->Wait(std::chrono::seconds(5));
    }
    std::error_code error;
    if (!folder_.empty()) fs::remove_all(folder_, error);
}

std::string PostgresInstance::Conninfo(const std::string& database) const {
    // libpq takes a host that begins with a slash as the folder of a Unix socket.
    return "host=" + folder_ + " port=" + std::to_string(Port) + " user=solitaire dbname=" + database;
}

std::string PostgresInstance::CreateDatabase(const std::string& name) {
    PGconn* connection = PQconnectdb(Conninfo("postgres").c_str());
    // The name goes in unquoted, so it must be a plain lower-case identifier, such as "t1".
    PGresult* result = PQexec(connection, ("CREATE DATABASE " + name).c_str());
    PQclear(result);
    PQfinish(connection);
    return Conninfo(name);
}
