/*
 * Starts a child with its standard streams redirected, collects what it prints and reaps it. Start
 * sets up the pipe and the stream redirections, spawns the child, and hands the pipe's read end to
 * the new object. From there the owner either calls ReadOutput whenever the descriptor is
 * readable, or lets Wait drain the pipe and fetch the exit status. Both append to the same text
 * and share output_, where -1 means closed. The destructor kills and reaps the child unless Wait
 * has already done so.
 */
#include "tools/sim/SimChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

extern char** environ;

namespace sim {

namespace {

// Owns a posix_spawn file-actions list for the call.
class FileActions {
public:
    FileActions() { ok_ = ::posix_spawn_file_actions_init(&actions_) == 0; }
    ~FileActions() {
        if (ok_) ::posix_spawn_file_actions_destroy(&actions_);
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    bool Ok() const { return ok_; }
    posix_spawn_file_actions_t* Get() { return &actions_; }
    // Failures stick: one non-zero result leaves Ok() false, so Start can queue several actions
    // and test once. That also makes the destructor skip its destroy call.
    void Check(int result) {
        if (result != 0) ok_ = false;
    }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

// The pointers lead into the strings of `texts`, which must stay alive and unchanged until the
// spawn call returns. The closing null marks the end of the array, as exec expects.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::unique_ptr<SimChildProcess> SimChildProcess::Start(const std::string& executable,
                                                        const std::vector<std::string>& args,
                                                        const std::vector<std::string>& environment,
                                                        const std::filesystem::path& stderrFile, std::string& error) {
    int pipeEnds[2] = {-1, -1};
    // Close-on-exec, so that no other child holds this one's pipe open.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = fmt::format("cannot make a pipe: {}", std::strerror(errno));
        return nullptr;
    }
    FileActions actions;
    if (actions.Ok()) {
        actions.Check(::posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0));
        // The duplicate on stdout does not inherit close-on-exec, so it survives into the program
        // while the original pipe descriptors close there.
        actions.Check(::posix_spawn_file_actions_adddup2(actions.Get(), pipeEnds[1], STDOUT_FILENO));
        actions.Check(::posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, stderrFile.c_str(),
                                                         O_WRONLY | O_CREAT | O_TRUNC, 0644));
    }
    if (!actions.Ok()) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        error = "cannot prepare the child's files";
        return nullptr;
    }

    std::vector<std::string> argvTexts;
    argvTexts.reserve(args.size() + 1);
    argvTexts.push_back(executable);
    argvTexts.insert(argvTexts.end(), args.begin(), args.end());
    // Copied because the spawn call takes non-const char pointers.
    std::vector<std::string> environmentTexts = environment;
    std::vector<char*> argv = PointersTo(argvTexts);
    std::vector<char*> envp = PointersTo(environmentTexts);

    pid_t pid = -1;
    const bool byPath = executable.find('/') != std::string::npos;
    const int spawned =
        byPath ? ::posix_spawn(&pid, executable.c_str(), actions.Get(), nullptr, argv.data(), envp.data())
               : ::posix_spawnp(&pid, executable.c_str(), actions.Get(), nullptr, argv.data(), envp.data());
    ::close(pipeEnds[1]);
    // posix_spawn returns the error number itself, so the message is made from `spawned` and not
    // from errno.
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        error = fmt::format("cannot start {}: {}", executable, std::strerror(spawned));
        return nullptr;
    }
    return std::unique_ptr<SimChildProcess>(new SimChildProcess(pid, pipeEnds[0]));
}

// Inherited entries named in `changes` are left out first and the new values appended, so a
// changed name appears just once. The name ends at the first '=': "A=b=c" is the variable A.
std::vector<std::string> SimChildProcess::EnvironmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> environment;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        if (!changes.contains(name)) environment.push_back(text);
    }
    for (const auto& [name, value] : changes) environment.push_back(name + "=" + value);
    return environment;
}

SimChildProcess::~SimChildProcess() {
    // Once reaped, the pid may belong to another process, so it is signalled only before that.
    if (!waited_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    CloseOutput();
}

bool SimChildProcess::ReadOutput() {
    if (output_ < 0) return false;
    char buffer[4096];
    while (true) {
        const ssize_t count = ::read(output_, buffer, sizeof buffer);
        // One read per call, so a call after the pipe polled readable never blocks.
        if (count > 0) {
            text_.append(buffer, static_cast<std::size_t>(count));
            return true;
        }
        // An interrupted read is retried; end of file and any other error both close the pipe and
        // count as the end of output.
        if (count < 0 && errno == EINTR) continue;
        CloseOutput();
        return false;
    }
}

int SimChildProcess::Wait() {
    // Draining comes first: a child blocked on a full pipe would never exit, and waitpid would
    // never return.
    while (ReadOutput()) {
    }
    // A child can be reaped only once, so later calls return the stored status.
    if (waited_) return exitCode_;
    int status = 0;
    pid_t done = -1;
    while ((done = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    waited_ = true;
    if (done < 0) {
        exitCode_ = -1;
    } else if (WIFEXITED(status)) {
        exitCode_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // A child ended by SIGKILL, signal 9, gives 137.
        exitCode_ = 128 + WTERMSIG(status);
    }
    return exitCode_;
}

void SimChildProcess::CloseOutput() {
    if (output_ >= 0) ::close(output_);
    // Resetting to -1 keeps a second call from closing a descriptor number that has since been
    // reused.
    output_ = -1;
}

}  // namespace sim
