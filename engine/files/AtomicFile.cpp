#include "engine/files/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/files/SystemError.h"

namespace engine {

namespace {

bool Fail(const std::filesystem::path& path, std::string_view step, int error) {
    Debug::LogError(fmt::format("Cannot write file {}: {} failed: {}", path.string(), step, ErrnoText(error)));
    return false;
}

int OpenRetrying(const char* file, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(file, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".tmp-";

// A name no other writer in this process or another one picks at the same moment; the pid in
// it tells a later start whether the writer may still be at work.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::string name = fmt::format(".{}{}{}-{}", path.filename().string(), kTemporaryMark, ::getpid(), counter++);
    return path.parent_path() / name;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether the process that wrote a temporary file may still be writing it.
bool WriterMayBeAlive(long long pid) {
    if (pid == static_cast<long long>(::getpid())) return false;
    // 0 and numbers beyond any pid name no process (and kill must never get 0 or less).
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    if (::kill(static_cast<pid_t>(pid), 0) == 0) return true;
    // EPERM: alive, owned by someone else.
    return errno != ESRCH;
}

// Makes the rename itself durable; best effort, since some file systems refuse fsync on folders.
void SyncFolder(const std::filesystem::path& folder) {
    int fd = OpenRetrying(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes `contents` to a new temporary file beside `path`, flushed and closed; its name in
// `temporary`. On failure nothing is left behind and the reason is logged against `path`.
bool WriteTemporary(const std::filesystem::path& path, std::string_view contents, std::filesystem::path& temporary) {
    temporary = TemporaryPathFor(path);
    int fd = OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(path, "creating the temporary file", errno);

    auto abandon = [&](std::string_view step, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return Fail(path, step, error);
    };
    if (!WriteAll(fd, contents)) return abandon("writing", errno);
    if (::fsync(fd) != 0) return abandon("flushing", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("closing", errno);
    return true;
}

bool NamesAFile(const std::filesystem::path& path) {
    if (!path.filename().empty()) return true;
    Debug::LogError(fmt::format("Cannot write file {}: the path names no file", path.string()));
    return false;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents) {
    if (!NamesAFile(path)) return false;
    std::filesystem::path temporary;
    if (!WriteTemporary(path, contents, temporary)) return false;
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Fail(path, "renaming over the old file", error);
    }
    SyncFolder(path.parent_path());
    return true;
}

// The order keeps a whole good file under `path` at every moment, so a kill anywhere loses
// nothing:
//   1. the new contents go to a temporary file, flushed  (path: old,  backup: older)
//   2. `previous` goes to a temporary backup, flushed    (path: old,  backup: older)
//   3. the temporary backup is renamed over `backup`     (path: old,  backup: old)
//   4. the new file is renamed over `path`               (path: new,  backup: old)
// A kill leaves at most stale temporary files. Writing the new file first means a full disk
// fails the save before the backup is touched.
bool AtomicFile::WriteKeepingBackup(const std::filesystem::path& path, std::string_view contents,
                                    const std::filesystem::path& backup, std::string_view previous) {
    if (!NamesAFile(path) || !NamesAFile(backup)) return false;
    std::filesystem::path temporary;
    if (!WriteTemporary(path, contents, temporary)) return false;
    std::filesystem::path temporaryBackup;
    if (!WriteTemporary(backup, previous, temporaryBackup)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporaryBackup.c_str(), backup.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporaryBackup.c_str());
        ::unlink(temporary.c_str());
        return Fail(backup, "renaming over the old backup", error);
    }
    // The backup must be on disk before the file it copies is replaced.
    SyncFolder(backup.parent_path());
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Fail(path, "renaming over the old file", error);
    }
    SyncFolder(path.parent_path());
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path, std::string* error) {
    auto fail = [&](std::string_view what, int code) -> std::optional<std::string> {
        if (error) *error = fmt::format("{}: {}", what, ErrnoText(code));
        return std::nullopt;
    };
    int fd = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail("cannot open", errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int code = errno;
        ::close(fd);
        return fail("cannot inspect", code);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error) *error = "not a regular file";
        return std::nullopt;
    }
    std::string contents;
    contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    while (true) {
        ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0) {
            if (errno == EINTR) continue;
            int code = errno;
            ::close(fd);
            return fail("cannot read", code);
        }
        if (got == 0) break;
        contents.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return contents;
}

bool AtomicFile::IsTemporaryFileName(std::string_view name, long long* writerPid) {
    // "." + target + ".tmp-" + pid + "-" + counter; the target itself may hold the mark.
    const size_t mark = name.rfind(kTemporaryMark);
    if (name.size() < 2 || name.front() != '.' || mark == std::string_view::npos || mark < 2) return false;
    const std::string_view numbers = name.substr(mark + kTemporaryMark.size());
    const size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) return false;
    const std::string_view pid = numbers.substr(0, dash);
    if (!AllDigits(pid) || !AllDigits(numbers.substr(dash + 1))) return false;
    if (writerPid != nullptr) {
        // Too many digits for any pid: no live writer has it.
        *writerPid = pid.size() > 18 ? std::numeric_limits<long long>::max() : std::stoll(std::string(pid));
    }
    return true;
}

int AtomicFile::RemoveStaleTemporaryFiles(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        long long pid = 0;
        if (!IsTemporaryFileName(name, &pid)) continue;
        std::error_code statusError;
        // A link or a folder under such a name is not one of Write's files.
        if (!std::filesystem::is_regular_file(it->symlink_status(statusError)) || statusError) continue;
        if (WriterMayBeAlive(pid)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) {
            ++removed;
            Debug::Log(fmt::format("Removed {}, left by an interrupted write", it->path().string()));
        } else if (removeError) {
            Debug::LogWarning(fmt::format("Cannot remove {}, left by an interrupted write: {}", it->path().string(),
                                          removeError.message()));
        }
    }
    return removed;
}

}  // namespace engine
