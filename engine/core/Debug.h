#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// In rising order: a console shows the lines of its level and above.
enum class LogLevel { Info, Warning, Error };

// The debug log: every line goes to the log file once one is set, and to the console when its
// level is at least the console's (every level by default; the game shows only warnings and
// errors unless asked for more). Texts wrapped in "<color=#RRGGBB>...</color>" keep that form in the file and become
// terminal colours on a console that shows them (plain text on one that does not).
class Debug {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Opens (appending) the log file; an empty path closes it. Returns false when it cannot be opened.
    static bool SetLogFile(const std::filesystem::path& path);
    static void SetConsoleEnabled(bool enabled);
    // The lowest level the console shows; lines below it still reach the file and the listeners.
    static void SetConsoleLevel(LogLevel lowest);
    static LogLevel ConsoleLevel();

    // Listeners see every line as written (with its colour tags); used by tests and tools.
    static int AddListener(Listener listener);
    static void RemoveListener(int handle);

    // The console form of a line: colour tags turned into ANSI colours, or removed.
    static std::string ToConsoleText(std::string_view text, bool useColors);

    // Lines written on this thread while `held` is set go into it instead of the log, for the
    // owner to write on the main thread (the log and its listeners belong to the main thread).
    // None ends the hold.
    using HeldLines = std::vector<std::pair<LogLevel, std::string>>;
    static void HoldLinesOfThisThread(HeldLines* held);
};

// Collects the log lines written while it lives; tests use it to assert on log output.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    int handle_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace engine
