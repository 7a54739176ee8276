/*
 * Sends log lines to stderr, an optional file and registered listeners, and turns colour tags into
 * terminal colours. Log, LogWarning and LogError go through Write, which first checks whether the
 * calling thread holds its lines back, and otherwise works on the one LogState that State()
 * returns. The settings and listener calls change that same state without a lock. LogCapture is a
 * listener tied to its own lifetime.
 */
#include "engine/core/Debug.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <fmt/format.h>

namespace engine {

namespace {

struct LogState {
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleColors = false;
    std::unique_ptr<std::ofstream> file;
    std::vector<std::pair<int, Debug::Listener>> listeners;
    int nextHandle = 1;

    LogState() {
        // Decided once, when the state is first used. Colours need stderr to be a terminal and
        // TERM to be set to something other than "dumb"; NO_COLOR turns them off by being present,
        // whatever its value.
        const char* term = std::getenv("TERM");
        consoleColors = isatty(fileno(stderr)) != 0 && std::getenv("NO_COLOR") == nullptr && term != nullptr &&
                        std::string_view(term) != "dumb";
    }
};

// Each thread has its own pointer, null when lines go straight to the log. It does not own the
// vector, which must outlive the hold.
thread_local Debug::HeldLines* debugHeldLinesOfThread = nullptr;

// Built on the first call, so logging works even from another file's static initialisation.
LogState& State() {
    static LogState state;
    return state;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parses "#RRGGBB" at text[pos..pos+7); returns false when it is not such a colour.
bool ParseHexColor(std::string_view text, int rgb[3]) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (int i = 0; i < 3; ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one channel: "1A" gives 1 * 16 + 10 = 26.
        rgb[i] = hi * 16 + lo;
    }
    return true;
}

const char* LevelPrefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        case LogLevel::Info: break;
    }
    return "";
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::HoldLinesOfThisThread(HeldLines* held) { debugHeldLinesOfThread = held; }

void Debug::Write(LogLevel level, std::string_view text) {
    if (debugHeldLinesOfThread != nullptr) {
        // The text is copied, as the caller's view may be gone when the held lines are written
        // out.
        debugHeldLinesOfThread->emplace_back(level, std::string(text));
        return;
    }
    LogState& state = State();
    std::string line(text);
    if (state.consoleEnabled && static_cast<int>(level) >= static_cast<int>(state.consoleLevel)) {
        std::string console = ToConsoleText(line, state.consoleColors);
        std::fprintf(stderr, "%s%s\n", LevelPrefix(level), console.c_str());
    }
    if (state.file && state.file->good()) {
        *state.file << LevelPrefix(level) << line << '\n';
        // Flushed per line, so lines already written survive a crash of the program.
        state.file->flush();
    }
    // A listener may remove itself while it runs; iterate over a copy.
    auto listeners = state.listeners;
    for (auto& [handle, listener] : listeners) {
        listener(level, line);
    }
}

bool Debug::SetLogFile(const std::filesystem::path& path) {
    LogState& state = State();
    // The old file closes first, so a failed open leaves no log file at all.
    state.file.reset();
    if (path.empty()) return true;
    std::error_code ec;
    // The error code is ignored: if a missing directory could not be made, the open below fails
    // and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!file->good()) {
        std::fprintf(stderr, "[error] cannot open log file %s\n", path.string().c_str());
        return false;
    }
    state.file = std::move(file);
    return true;
}

void Debug::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

void Debug::SetConsoleLevel(LogLevel lowest) { State().consoleLevel = lowest; }

LogLevel Debug::ConsoleLevel() { return State().consoleLevel; }

int Debug::AddListener(Listener listener) {
    LogState& state = State();
    // Handles start at 1 and are not reused after a removal, so a stale one cannot remove a newer
    // listener.
    int handle = state.nextHandle++;
    state.listeners.emplace_back(handle, std::move(listener));
    return handle;
}

void Debug::RemoveListener(int handle) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [handle](const auto& entry) { return entry.first == handle; });
}

// With colours, "<color=#FF8000>hi</color>" becomes "\x1b[38;2;255;128;0mhi\x1b[0m"; without,
// "hi". Malformed opening tags are copied as plain text.
std::string Debug::ToConsoleText(std::string_view text, bool useColors) {
    static constexpr std::string_view kOpen = "<color=";
    static constexpr std::string_view kClose = "</color>";
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    int depth = 0;
    while (pos < text.size()) {
        if (text.compare(pos, kOpen.size(), kOpen) == 0) {
            size_t end = text.find('>', pos);
            int rgb[3];
            if (end != std::string_view::npos &&
                ParseHexColor(text.substr(pos + kOpen.size(), end - pos - kOpen.size()), rgb)) {
                if (useColors) out += fmt::format("\x1b[38;2;{};{};{}m", rgb[0], rgb[1], rgb[2]);
                // Counted without colours too, so that the matching closing tag is still removed.
                ++depth;
                pos = end + 1;
                continue;
            }
        }
        // A closing tag with no open one stays in the text.
        if (depth > 0 && text.compare(pos, kClose.size(), kClose) == 0) {
            if (useColors) out += "\x1b[0m";
            --depth;
            pos += kClose.size();
            continue;
        }
        out += text[pos++];
    }
    // Resets after an unclosed tag, or its colour would run on into later console output.
    if (useColors && depth > 0) out += "\x1b[0m";
    return out;
}

LogCapture::LogCapture() {
    // The listener keeps this object's address, so the destructor has to remove it.
    handle_ = Debug::AddListener([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Debug::RemoveListener(handle_); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const auto& line : lines_) {
        // Counts lines, not occurrences: a line holding the fragment twice adds one.
        if (line.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine
