/*
 * Runs the dialog as a child process on a worker thread and hands its result to the frame loop.
 * Open starts Run, which reads the child's output through a pipe and stores answer_ under the
 * mutex. TakeAnswer is polled for it, and taking the answer is what allows the next Open.
 */
#include "services/ZenityFileChooser.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
// Owns one end of a pipe.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Setting fd_ to -1 makes a second call harmless, so Run can close the write end early and the
    // destructor does not close it again.
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}
}  // namespace

ZenityFileChooser::~ZenityFileChooser() {
    // The signal comes before the join: ending the dialog ends its output, which lets the read
    // loop in Run finish.
    if (pid_t child = child_.load()) ::kill(child, SIGTERM);
    if (thread_.joinable()) thread_.join();
}

bool ZenityFileChooser::Available() {
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    return display && OnPath("zenity");
}

std::vector<std::string> ZenityFileChooser::Arguments(const FileChoice& choice) {
    std::vector<std::string> arguments = {"--file-selection", "--title=" + choice.title};
    // The trailing slash makes zenity start in the folder rather than preselect it as a file.
    if (!choice.folder.empty()) arguments.push_back("--filename=" + choice.folder + "/");
    if (choice.multiple) {
        arguments.push_back("--multiple");
        // Must match ParseOutput, which splits at line ends.
        arguments.push_back("--separator=\n");
    }
    return arguments;
}

std::vector<std::string> ZenityFileChooser::ParseOutput(const std::string& output) {
    std::vector<std::string> paths;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) paths.push_back(line);
    return paths;
}

bool ZenityFileChooser::Open(const FileChoice& choice) {
    if (open_) return false;
    // The last run has delivered its answer by now, but its thread must still be joined: assigning
    // over a joinable thread ends the program.
    if (thread_.joinable()) thread_.join();
    open_ = true;
    thread_ = std::thread(&ZenityFileChooser::Run, this, Arguments(choice));
    return true;
}

std::optional<std::vector<std::string>> ZenityFileChooser::TakeAnswer() {
    std::lock_guard lock(mutex_);
    std::optional<std::vector<std::string>> answer = std::move(answer_);
    // A moved-from optional still holds a value, so without the reset the next call would return
    // an answer again.
    answer_.reset();
    // No value means no answer yet; an empty list is an answer, such as a cancel, and also frees
    // the chooser.
    if (answer) open_ = false;
    return answer;
}

// Runs the dialog and keeps what it printed; a failed start or a cancel answers no paths.
void ZenityFileChooser::Run(std::vector<std::string> arguments) {
    std::vector<std::string> paths;
    int ends[2];
    if (::pipe(ends) == 0) {
        Descriptor readEnd(ends[0]), writeEnd(ends[1]);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, readEnd.Get());
        // argv points into the strings of arguments, which must stay unchanged until the spawn;
        // the list has to end with a null.
        std::vector<char*> argv = {const_cast<char*>("zenity")};
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        const bool started = posix_spawnp(&child, "zenity", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        // While this process holds a write end, read never reports the end of the output and the
        // loop below would hang.
        writeEnd.Close();
        if (started) {
            child_ = child;
            std::string output;
            char buffer[4096];
            for (ssize_t n; (n = ::read(readEnd.Get(), buffer, sizeof buffer)) > 0;) output.append(buffer, size_t(n));
            int status = 0;
            ::waitpid(child, &status, 0);
            child_ = 0;
            // A cancel exits with a nonzero status and a killed dialog does not exit normally;
            // both leave paths empty.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) paths = ParseOutput(output);
        }
    }
    // Reached even when the pipe or the start failed, since open_ is cleared only once an answer
    // is taken.
    std::lock_guard lock(mutex_);
    answer_ = std::move(paths);
}
