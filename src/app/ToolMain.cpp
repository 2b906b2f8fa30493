// solitaire-tool: the maintainer's tool. One subcommand per job:
//   rules    the rules console (JSON requests on standard input)

#include <functional>
#include <iostream>
#include <map>
#include <string>

#include "tools/RulesConsole.h"

namespace {
using Command = std::function<int(int argc, char** argv)>;

const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands = {
        {"rules", [](int, char**) { return RulesConsole().Run(std::cin, std::cout); }},
    };
    return commands;
}

int Usage() {
    std::cerr << "usage: solitaire-tool <command> [options]\ncommands:";
    for (const auto& [name, command] : Commands()) std::cerr << ' ' << name;
    std::cerr << '\n';
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    auto it = Commands().find(argv[1]);
    if (it == Commands().end()) {
        std::cerr << "solitaire-tool: unknown command \"" << argv[1] << "\"\n";
        return Usage();
    }
    return it->second(argc - 2, argv + 2);
}
