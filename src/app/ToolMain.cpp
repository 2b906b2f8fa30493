// solitaire-tool: the maintainer's tool. One subcommand per job:
//   rules           the rules console (JSON requests on standard input)
//   generate        solve random deals into result files and a log
//   make-data       build a catalogue from result files
//   export          list the draw-one and draw-three catalogues
//   result          show the figures of one result file
//   catalogue-json  print a catalogue as one JSON line
//   verify          check a catalogue's winning lines, order and daily index
//   solve           the exact solver: won, lost or unknown for each deal code or desk
//   config          encipher or decipher the service configuration
//   bundle          pack files into asset bundles and write their manifest

#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/ExactCommand.h"
#include "tools/ConfigCommand.h"
#include "tools/BundleTool.h"
#include "tools/RulesConsole.h"
#include "tools/SolverCommands.h"

namespace {
using Command = std::function<int(const std::vector<std::string>& args)>;

Command Solver(int (*command)(const SolverCommands::Args&, std::ostream&, std::ostream&)) {
    return [command](const std::vector<std::string>& args) { return command(args, std::cout, std::cerr); };
}

const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands = {
        {"rules", [](const std::vector<std::string>&) { return RulesConsole().Run(std::cin, std::cout); }},
        {"generate", Solver(&SolverCommands::Generate)},
        {"make-data", Solver(&SolverCommands::MakeData)},
        {"export", Solver(&SolverCommands::Export)},
        {"result", Solver(&SolverCommands::Result)},
        {"catalogue-json", Solver(&SolverCommands::CatalogueJson)},
        {"verify", Solver(&SolverCommands::Verify)},
        {"solve", [](const std::vector<std::string>& args) { return ExactCommand::Solve(args, std::cin, std::cout, std::cerr); }},
        {"config", [](const std::vector<std::string>& args) { return ConfigCommand::Run(args, std::cout, std::cerr); }},
        {"bundle", Solver(&BundleTool::Run)},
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
    return it->second(std::vector<std::string>(argv + 2, argv + argc));
}
