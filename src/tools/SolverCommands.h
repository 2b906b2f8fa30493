#pragma once
// The solver's solitaire-tool commands, each taking its arguments (after the
// command name) and writing its report to out and its messages to err.
// Each returns the exit status: 0 done, 1 failed, 2 bad arguments.
//
//   generate --deals N --runs R --max-step S [--draw3] [--id-base B] [--jobs J] [--seed X]
//   make-data FILE... --into CATALOGUE [--seed X]
//   export --draw1 CATALOGUE --draw3 CATALOGUE
//   result FILE
//   catalogue-json CATALOGUE
//   verify CATALOGUE [--draw3]
//
// generate and export also take --documents DIR and --appdata DIR (the
// documents and application-data folders) and --data-dir DIR (the data folder
// whose stored settings keep LogCount).

#include <iosfwd>
#include <string>
#include <vector>

class SolverCommands {
public:
    using Args = std::vector<std::string>;
    static int Generate(const Args& args, std::ostream& out, std::ostream& err);
    static int MakeData(const Args& args, std::ostream& out, std::ostream& err);
    static int Export(const Args& args, std::ostream& out, std::ostream& err);
    static int Result(const Args& args, std::ostream& out, std::ostream& err);
    static int CatalogueJson(const Args& args, std::ostream& out, std::ostream& err);
    static int Verify(const Args& args, std::ostream& out, std::ostream& err);
};
