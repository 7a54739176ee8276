#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sim {

// A child process started with posix_spawn: the arguments go to it as they are, never through
// a shell. Its stdin reads /dev/null, its stdout comes back through a pipe that the owner reads
// (Output()), its stderr goes into a file.
class SimChildProcess {
public:
    // Starts `executable` (a path, or a name looked up in PATH) with `args` after its name and
    // exactly the variables of `environment` ("NAME=value"); none, with the reason in `error`,
    // when it cannot be started.
    static std::unique_ptr<SimChildProcess> Start(const std::string& executable, const std::vector<std::string>& args,
                                                  const std::vector<std::string>& environment,
                                                  const std::filesystem::path& stderrFile, std::string& error);
    // This process's environment with some variables set to other values (added when missing).
    static std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes);

    // A child still running is killed and waited for.
    ~SimChildProcess();
    SimChildProcess(const SimChildProcess&) = delete;
    SimChildProcess& operator=(const SimChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    // The read end of the stdout pipe, -1 once it reached its end.
    int OutputDescriptor() const { return output_; }
    // Reads what the pipe holds; false once the child's output has ended.
    bool ReadOutput();
    // Reads the rest of the output, then waits for the child. Its exit status, or 128 + the
    // signal that ended it.
    int Wait();
    const std::string& Output() const { return text_; }

private:
    SimChildProcess(pid_t pid, int output) : pid_(pid), output_(output) {}
    void CloseOutput();

    pid_t pid_;
    int output_;
    bool waited_ = false;
    int exitCode_ = -1;
    std::string text_;
};

}  // namespace sim
