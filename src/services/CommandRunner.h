#pragma once
// Runs a program with its arguments, no shell between, and waits for it.

#include <string>
#include <vector>

struct CommandResult {
    int exitCode = -1;  // -1 when the program could not be started
    std::string output;
};

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    virtual CommandResult Run(const std::vector<std::string>& argv) = 0;
};
