#pragma once
// The rules console: one JSON request per input line, one JSON answer per
// output line, so scripts and other programs can drive the rules.
//
//   {"op":"findAllMove","desk":DESK}  ->  {"moves":[MOVE,...]}
//
// A line that is not JSON, lacks a field or names a card position the desk
// does not have is answered {"error":"..."} and the console goes on.

#include <iosfwd>
#include <string>

class RulesConsole {
public:
    // Answers every line of in on out; returns 0 when no line got an error, else 1.
    int Run(std::istream& in, std::ostream& out);
    // The answer to one request line.
    std::string Answer(const std::string& line, bool& failed);
};
