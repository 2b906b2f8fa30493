#pragma once
// The rules console: one JSON request per input line, one JSON answer per
// output line, so scripts and other programs can drive the rules.
//
//   {"op":"findAllMove","desk":DESK}  ->  {"moves":[MOVE,...]}
//
// A line that is not JSON, lacks a field, holds a desk whose cards are not
// cards (an ID outside 0..51, a card twice, an unknown status) or names a card
// position the desk does not have is answered {"error":"..."} and the console
// goes on. A desk's LocationCode and index fields are taken from where each
// card lies.

#include <iosfwd>
#include <string>

class RulesConsole {
public:
    // Answers every line of in on out; returns 0 when no line got an error, else 1.
    int Run(std::istream& in, std::ostream& out);
    // The answer to one request line.
    std::string Answer(const std::string& line, bool& failed);
};
