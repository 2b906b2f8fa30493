#pragma once
// CommandRunner over posix_spawnp: the program's standard output is read
// back, its standard error goes to ours. Desktop only.

#include "services/CommandRunner.h"

class ProcessRunner : public CommandRunner {
public:
    CommandResult Run(const std::vector<std::string>& argv) override;
};
