#pragma once
// A program the tests start and stop: its standard output comes back through
// a pipe, line by line, each read bounded in time; the destructor kills and
// reaps it when the test has not.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv, const std::string& stderrPath = "/dev/null");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output, or nothing when none came in time.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    void Signal(int signal) const;
    pid_t Pid() const { return pid_; }
    // The exit status, or nothing while it still runs after timeout (-signal when killed by one).
    std::optional<int> Wait(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    std::optional<int> status_;
};
