#pragma once
// Runs a headless game from a script: one command per line, '#' starts a
// comment. Commands:
//
//   frames N           run N frames (1/60 s each)
//   wait SECONDS       run frames for that much game time
//   ready              run frames until the first deal is on the table (at most 20 s)
//   dump               print one JSON line of what the player sees and what is saved
//   screenshot FILE    write the screen as a PNG
//   background         send the app to the background (it saves), run one frame
//   foreground         bring it back, run one frame
//   quit               quit the way the app does (saving) and stop
//
// The end of the script quits as `quit` does. A command that is unknown,
// malformed or acts on something that is not there stops the run with a
// message; Run then returns false.

#include <iosfwd>
#include <string>
#include <vector>

class Engine;
class HeadlessPlatform;

class ScriptRunner {
public:
    ScriptRunner(Engine& engine, HeadlessPlatform& platform, std::ostream& out, std::ostream& err);

    bool Run(std::istream& script);
    // One line; false (with the message on err) when it fails.
    bool Execute(const std::string& line);
    bool Quitted() const { return quitted_; }

    // The JSON line that `dump` prints.
    std::string Dump() const;

private:
    bool Fail(const std::string& message);
    void Quit();

    Engine& engine_;
    HeadlessPlatform& platform_;
    std::ostream& out_;
    std::ostream& err_;
    int lineNumber_ = 0;
    bool quitted_ = false;
};
