#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and crash-safe whole-file writes. Every file the engine writes goes
// through Write: the bytes go to a temporary file beside the target, are flushed to disk and
// then renamed over the target, so a reader (or the next start after a crash) sees either the
// old file or the new one, never a torn mix.
class AtomicFile {
public:
    // Replaces `path` with `contents`. The folder must exist. On failure the previous file is
    // left as it was, the temporary file is removed, a log line names the file and the reason,
    // and false is returned.
    static bool Write(const std::filesystem::path& path, std::string_view contents);

    // Replaces `path` with `contents` as Write does and, before the new file is renamed in,
    // replaces `backup` (same folder) with `previous`, the bytes the caller read from `path` and
    // judged good. Whenever the process stops, `path` is a whole file, old or new. On failure
    // neither file has changed (once the backup is renamed in, only `path` can still fail) and
    // false is returned after a log line.
    static bool WriteKeepingBackup(const std::filesystem::path& path, std::string_view contents,
                                   const std::filesystem::path& backup, std::string_view previous);

    // The whole file, or none when it is missing or cannot be read. Quiet on purpose: callers
    // log in their own words (many treat a missing file as normal); `error` gets the reason.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string* error = nullptr);

    // Whether a file name is one Write gives its temporary files (".<target>.tmp-<pid>-<n>"),
    // and the id of the process that wrote it.
    static bool IsTemporaryFileName(std::string_view name, long long* writerPid = nullptr);

    // Removes, directly in `folder`, the temporary files of writes that were cut short (a crash
    // or a kill between writing and renaming): regular files with a temporary name whose writing
    // process has ended, or is this one (a write in this process has always finished or cleaned
    // up by the time it returns). A temporary file of another live process may be a write in
    // progress and stays. Nothing else is touched. Returns how many files were removed.
    static int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);
};

}  // namespace engine
