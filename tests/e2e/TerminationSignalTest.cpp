/*
 * Checks that SIGTERM ends a running headless game quickly, with exit code 0 and a save made on
 * the way out. HeadlessGame spawns the process, sends its stdout to a file, and offers polling for
 * a line, signalling and a wait with a time limit. The order matters: the game must have started
 * and shown the menu before the saves are counted, and the signals are sent only after that count.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/GameProgram.h"

#include "engine/files/Folders.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the child this
// process's environment, including the folders set just before.
extern char** environ;

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's shutdown (its leak check over the whole heap) takes a while of its own.
constexpr std::chrono::milliseconds kSignalExitLimit{6000};
#else
// An upper limit only: the wait ends as soon as the game has exited.
constexpr std::chrono::milliseconds kSignalExitLimit{2000};
#endif

// A file that cannot be opened yields empty text, so polling may begin before the child has
// created its output.
std::string FileText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search moves on by one character after a match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int CountOf(const std::string& text, const std::string& fragment) {
    int count = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

// `corvane --headless` running on folders of its own, its stdout in a file; killed if a test
// leaves it running.
class HeadlessGame {
public:
    explicit HeadlessGame(const fs::path& home) : home_(home) {
        // Needed only until the spawn, because the child receives its own copy of the environment.
        ScopedEnvironment environment;
        environment.Set("CORVANE_DATA_HOME", home.string());
        environment.Set("CORVANE_CONFIG_HOME", (home / "config").string());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child opens the file as its stdout before the program starts. The path is a
        // temporary string, which is fine because addopen copies it.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, StdoutPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const std::string program = e2e::GameBinary().string();
        // The argument list has to end in a null pointer. The casts only satisfy the parameter
        // type, and the local string keeps the path alive through the call.
        std::vector<char*> arguments = {const_cast<char*>(program.c_str()), const_cast<char*>("--headless"), nullptr};
        // posix_spawn returns an error number on failure and may leave the pid unspecified, so it
        // is set back to -1 for Started() and the destructor.
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, arguments.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~HeadlessGame() {
        // Both conditions guard the kill. A pid of -1 would address every process the user may
        // signal, and the pid of a child already waited for may belong to another process by now.
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would hold the same pid, and two destructors would then try to kill and reap one
    // child.
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool Started() const { return pid_ > 0; }
    std::string StdoutPath() const { return (home_ / "stdout.txt").string(); }

    // Polls stdout for the line; false when it has not come within the polls.
    bool WaitForOutput(const std::string& line, int polls) const {
        // Each miss waits 20 ms, so the 1500 polls used below allow about 30 seconds.
        for (int poll = 0; poll < polls; ++poll) {
            if (FileText(StdoutPath()).find(line) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Needs Started() to be true and the exit not yet collected, for the same reason as the checks
    // in the destructor.
    void Signal(int signal) const { ::kill(pid_, signal); }

    // Waits for the exit at most `limit`; the exit status, or -1 when it is still running.
    int WaitForExit(std::chrono::milliseconds limit) {
        // The steady clock does not jump when the system time is changed, so the limit stays true.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (true) {
            int status = 0;
            // WNOHANG makes this return 0 while the child runs. Its pid comes back once, when the
            // child is reaped, and exited_ records that for the destructor.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // A death by signal is reported the way shells do it: SIGKILL, signal 9, gives
                // 137. It cannot be taken for a normal exit with 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            // Tested after waitpid, so the child is looked at once more even when the time has
            // just run out.
            if (std::chrono::steady_clock::now() >= until) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    fs::path home_;
    pid_t pid_ = -1;
    bool exited_ = false;
};

class TerminationSignalTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(e2e::GameBinary())) GTEST_FAIL() << "no game binary at " << e2e::GameBinary();
    }
    ScratchFolder home_;
};

TEST_F(TerminationSignalTest, SigtermEndsAHeadlessGameAtOnceAfterTheShutdownSave) {
    HeadlessGame game(home_.Path());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.WaitForOutput("Scene: MAIN_MENU\n", 1500)) << FileText(game.StdoutPath());
    const fs::path log = home_ / "corvane.log";
    const std::string saveLine = "[SAVE] Successfully saved memento: PlayerManagerMemento";
    // The start may already have logged a save, so the test compares counts and does not just look
    // for the line.
    const int savesBefore = CountOf(FileText(log), saveLine);

    // Twice, as a supervisor such as GNU timeout delivers it (to the game and to its group).
    game.Signal(SIGTERM);
    // The second signal may arrive while the first is being handled, and must not cut the shutdown
    // short.
    game.Signal(SIGTERM);
    const int status = game.WaitForExit(kSignalExitLimit);
    ASSERT_NE(status, -1) << "the game was still running " << kSignalExitLimit.count() << " ms after the signal";
    // Had SIGTERM simply killed the process, WaitForExit would give 128 + 15 = 143. A 0 means that
    // the game left by its own normal exit.
    EXPECT_EQ(status, 0);
    EXPECT_GT(CountOf(FileText(log), saveLine), savesBefore) << "no shutdown save";
    EXPECT_TRUE(fs::exists(home_ / "GameSave" / "PlayerManagerSave.corVane"));
}

}  // namespace
