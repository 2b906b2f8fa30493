/*
 * Runs a program to its end and collects what it prints, blocking the caller meanwhile. A pipe
 * carries the child's standard output back, and PipeEnd closes both descriptors on every return
 * path.
 */
#include "services/ProcessRunner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
// One end of a pipe, closed when it goes.
class PipeEnd {
public:
    PipeEnd() = default;
    explicit PipeEnd(int fd) : fd_(fd) {}
    PipeEnd(const PipeEnd&) = delete;
    PipeEnd& operator=(const PipeEnd&) = delete;
    ~PipeEnd() { Close(); }
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};
}  // namespace

CommandResult ProcessRunner::Run(const std::vector<std::string>& argv) {
    CommandResult result;
    if (argv.empty()) return result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    PipeEnd readEnd(fds[0]), writeEnd(fds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, readEnd.Get());
    std::vector<char*> args;
    // The pointers borrow argv's strings, which outlive the spawn; the array must end in a null
    // pointer.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy must be closed before reading, or read would never see the end of the
    // output.
    writeEnd.Close();
    if (spawned != 0) return result;

    char buffer[4096];
    for (ssize_t n; (n = read(readEnd.Get(), buffer, sizeof buffer)) > 0;) result.output.append(buffer, size_t(n));
    int status = 0;
    // A child ended by a signal has no exit code, so exitCode keeps its initial value.
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}
