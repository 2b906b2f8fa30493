#pragma once
// The desktop's file chooser through zenity (GNOME's dialog program), run
// without a shell with a fixed argument list, on a thread of its own that
// reads the chosen paths from its output. Available() says whether this
// desktop has it: a display and zenity on the PATH.

#include <atomic>
#include <mutex>
#include <thread>

#include <sys/types.h>

#include "services/FileChooser.h"

class ZenityFileChooser : public FileChooser {
public:
    ZenityFileChooser() = default;
    // Closes a dialog still open and waits for its thread.
    ~ZenityFileChooser() override;
    ZenityFileChooser(const ZenityFileChooser&) = delete;
    ZenityFileChooser& operator=(const ZenityFileChooser&) = delete;

    static bool Available();
    bool Open(const FileChoice& choice) override;
    std::optional<std::vector<std::string>> TakeAnswer() override;

    // The dialog's arguments after the program name.
    static std::vector<std::string> Arguments(const FileChoice& choice);
    // Paths from the dialog's output (one a line; empty lines dropped).
    static std::vector<std::string> ParseOutput(const std::string& output);

private:
    void Run(std::vector<std::string> arguments);

    std::thread thread_;
    std::atomic<pid_t> child_{0};
    std::mutex mutex_;  // guards answer_
    std::optional<std::vector<std::string>> answer_;
    bool open_ = false;  // frame loop only
};
