/*
 * Starts the server program on port 0 and reads the real port from its first output line within 20
 * s; another line, or none, leaves port_ at 0, which Started() reports as failure.
 */
#include "RunningServer.h"

RunningServer::RunningServer(const std::vector<std::string>& args, const std::string& logPath) {
    std::vector<std::string> argv = {SOLITAIRE_SERVER_PROGRAM, "--host", "127.0.0.1", "--port", "0"};
    argv.insert(argv.end(), args.begin(), args.end());
    process_ = std::make_unique<ChildProcess>(argv, logPath);
    const auto line = process_->ReadLine(std::chrono::seconds(20));
    const std::string prefix = "listening on http://127.0.0.1:";
    if (line && line->rfind(prefix, 0) == 0) port_ = std::stoi(line->substr(prefix.size()));
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client_->set_connection_timeout(5);
    client_->set_read_timeout(10);
}
