#pragma once
// The command line of solitaire-server.

#include <string>
#include <vector>

#include "server/ServerSettings.h"

class ServerOptions {
public:
    static const char* Usage();
    // False with *error on a bad option; *help set when --help was asked.
    static bool Parse(const std::vector<std::string>& args, ServerSettings& settings, bool* help, std::string* error);
};
