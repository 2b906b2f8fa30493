// The rules console (solitaire-tool rules) over any byte stream: every line
// that is not blank gets exactly one answer, and every answer is a JSON
// object.

#include <sstream>

#include "FuzzTarget.h"
#include "base/JsonRecord.h"
#include "tools/RulesConsole.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(FuzzText(data, size));
    std::size_t requests = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find_first_not_of(" \t\r") != std::string::npos) ++requests;
    in.clear();
    in.seekg(0);

    std::ostringstream out;
    RulesConsole().Run(in, out);
    std::istringstream answers(out.str());
    std::size_t count = 0;
    for (std::string answer; std::getline(answers, answer); ++count) {
        Json parsed;
        FuzzExpect(ParseJson(answer, parsed) && parsed.is_object(), "every answer to be a JSON object");
    }
    FuzzExpect(count == requests, "one answer per request line");
    return 0;
}
