// solitaire-server: opens the storage, loads the catalogues and the
// configuration, then serves until SIGTERM or SIGINT (ServerOptions.cpp has
// the options).

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "server/GameServer.h"
#include "server/PostgresConnection.h"
#include "server/ServerOptions.h"
#include "server/SqliteConnection.h"
#include "server/Storage.h"
#include "server/WinVerifier.h"

namespace {
ConnectionPool::Opener OpenerFor(const ServerSettings& settings) {
    if (!settings.postgres.empty()) {
        std::string conninfo = settings.postgres;
        return [conninfo] { return std::make_unique<PostgresConnection>(conninfo); };
    }
    std::filesystem::create_directories(settings.dataDir);
    std::string path = (std::filesystem::path(settings.dataDir) / "solitaire.sqlite").string();
    auto writers = std::make_shared<std::mutex>();
    return [path, writers] { return std::make_unique<SqliteConnection>(path, writers); };
}

// The signals are blocked in every thread and taken here, where stopping
// the server is safe (a signal handler could not call it).
void StopOnSignal(GameServer& server, sigset_t signals) {
    int received = 0;
    sigwait(&signals, &received);
    std::fprintf(stderr, "stopping after the requests in progress\n");
    server.Stop();
}

int Run(const ServerSettings& settings) {
    WinVerifier verifier;
    std::string config, error;
    if (!verifier.Load(settings.catalogues, &error) || !FileRoutes::ReadConfig(settings.configFile, config, &error)) {
        std::cerr << "solitaire-server: " << error << "\n";
        return 1;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        Storage storage(OpenerFor(settings), settings.connections);
        GameServer server(settings, storage, verifier, config);
        const int port = server.Bind();
        if (port < 0) {
            std::cerr << "solitaire-server: cannot listen on " << settings.host << ":" << settings.port << "\n";
            return 1;
        }
        std::printf("listening on http://%s:%d\n", settings.host.c_str(), port);
        std::fflush(stdout);
        std::thread stopper(StopOnSignal, std::ref(server), signals);
        server.Serve();
        // Serving may also end without a signal (the socket failed): wake the stopper.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    } catch (const std::exception& e) {
        std::cerr << "solitaire-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    ServerSettings settings;
    bool help = false;
    std::string error;
    if (!ServerOptions::Parse({argv + 1, argv + argc}, settings, &help, &error)) {
        std::cerr << "solitaire-server: " << error << "\n\n" << ServerOptions::Usage();
        return 2;
    }
    if (help) {
        std::cout << ServerOptions::Usage();
        return 0;
    }
    return Run(settings);
}
