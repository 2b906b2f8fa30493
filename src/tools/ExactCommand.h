#pragma once
// solitaire-tool solve: the exact solver over a list of desks.
//
//   solve [FILE] [--draw 1|3] [--vegas] [--max-ms N] [--max-mb N] [--jobs J]
//
// Reads one input per line from FILE or standard input: a deal code (a JSON
// array of the 52 card IDs, dealt as the game deals) or a DeskData JSON
// object. Blank lines are skipped. Prints one JSON line per input, in input
// order:
//   {"result":"won"|"lost"|"unknown","line":[MoveData...],"nodes":N,"ms":N,"peakBytes":N}
// with "line" only when won, or {"error":"input line K: ..."} for an input it
// cannot read. Each solve has its own budget (default 2000 ms and 64 MB);
// --jobs solves that many inputs at once. Exit status: 0 all read, 1 some
// input was bad, 2 bad options.

#include <iosfwd>
#include <string>
#include <vector>

class ExactCommand {
public:
    using Args = std::vector<std::string>;
    static int Solve(const Args& args, std::istream& in, std::ostream& out, std::ostream& err);
};
