#pragma once
// solitaire-server started by a test on 127.0.0.1 with a port of its own
// choosing, and an HTTP client for it. Stopped (killed if need be) at the end.

#include <memory>
#include <string>
#include <vector>

#include <httplib.h>

#include "ChildProcess.h"

class RunningServer {
public:
    // args are the options besides --host and --port.
    explicit RunningServer(const std::vector<std::string>& args, const std::string& logPath = "/dev/null");

    bool Started() const { return port_ > 0; }
    int Port() const { return port_; }
    httplib::Client& Client() { return *client_; }
    ChildProcess& Process() { return *process_; }

private:
    std::unique_ptr<ChildProcess> process_;
    std::unique_ptr<httplib::Client> client_;
    int port_ = 0;
};
