#pragma once
// An HTTP server on 127.0.0.1 (any free port) for one test, run in-process
// on its own thread. Handlers are plain httplib handlers; `hold` keeps the
// "/hang" route from answering until the server stops, for timeouts.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class LocalServer {
public:
    LocalServer() {
        server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            for (int i = 0; i < 200 && hold.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
        });
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        hold.store(false);
        server.stop();
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server;
    std::atomic<bool> hold{true};

private:
    int port_ = 0;
    std::thread thread_;
};
