/*
 * Checks that replacing a file is all or nothing: after a write the folder holds either the new
 * contents or the old ones, with no temporary file beside them. Failures are provoked with real
 * means, such as missing folders, folders in the way and a lowered file-size limit, and are then
 * judged by the bytes left, the folder listing and the captured log. A forked child killed during
 * a write supplies a genuine leftover for the cleanup tests. The file-size limit and the signal
 * handler belong to the whole process, so the tests that change them put both back before checking
 * results.
 */
#include "engine/files/AtomicFile.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;

// Sorted because a directory iterator gives entries in no particular order. Names with a leading
// dot are listed too, so a forgotten temporary file makes the comparisons fail.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFileTest, WriteReplacesTheFileAndLeavesNothingElseBehind) {
    ScratchFolder folder;
    const fs::path file = folder / "save.json";
    ASSERT_TRUE(AtomicFile::Write(file, "first"));
    // The length is given because the text holds a zero byte: 6 + 1 + 9 = 16. Without it the
    // string would end after "second" and the test would not notice a write that stops at a zero.
    ASSERT_TRUE(AtomicFile::Write(file, std::string("second\0with zero", 16)));
    EXPECT_EQ(AtomicFile::Read(file), std::string("second\0with zero", 16));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST(AtomicFileTest, EmptyContentsMakeAnEmptyFileNotAMissingOne) {
    ScratchFolder folder;
    ASSERT_TRUE(AtomicFile::Write(folder / "empty", ""));
    // Compares with an empty string, not with nullopt, which is what Read gives for a file that is
    // absent.
    EXPECT_EQ(AtomicFile::Read(folder / "empty"), std::string());
}

// Each case makes the write fail at a different step; the old state must survive untouched.
TEST(AtomicFileTest, FailedWriteKeepsThePreviousStateAndSaysWhy) {
    struct Case {
        const char* name;
        fs::path target;
        const char* why;
    };
    ScratchFolder folder;
    // The inner folder keeps "taken" from being empty, so a rename cannot replace it, and the file
    // inside shows later that nothing was touched.
    fs::create_directories(folder / "taken" / "inner");
    ASSERT_TRUE(AtomicFile::Write(folder / "taken" / "inner" / "keep.txt", "kept"));
    // The last path ends in a separator, so its filename part is empty. Each reason is a fragment
    // of the log line expected for that step.
    const std::vector<Case> cases = {
        {"folder missing", folder / "missing" / "file.json", "creating the temporary file"},
        {"target is a non-empty folder", folder / "taken", "renaming over the old file"},
        {"path names no file", folder / "taken" / "", "names no file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count of one line covers this write alone.
        engine::LogCapture log;
        EXPECT_FALSE(AtomicFile::Write(c.target, "new"));
        // An ASSERT, since the next checks index the first line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(c.target.string()), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find(c.why), std::string::npos) << log.Lines()[0];
    }
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"taken"});
    EXPECT_EQ(Names(folder / "taken"), std::vector<std::string>{"inner"});
    EXPECT_EQ(AtomicFile::Read(folder / "taken" / "inner" / "keep.txt"), "kept");
}

// A file-size limit makes the write stop half-way, like a full disk would.
TEST(AtomicFileTest, WriteCutShortKeepsThePreviousFile) {
    ScratchFolder folder;
    const fs::path file = folder / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(file, "old contents"));

    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered. An unprivileged process may raise it again up to the hard
    // limit, which is what makes restoring it possible.
    small.rlim_cur = 1024;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the code under test can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    engine::LogCapture log;
    // 65536 bytes against a limit of 1024. The result is kept in a variable so that the limit and
    // handler are restored before any check can fail and leave the test.
    const bool written = AtomicFile::Write(file, std::string(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains("writing failed"));
    EXPECT_EQ(AtomicFile::Read(file), "old contents");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"prefs.json"});
}

TEST(AtomicFileTest, TemporaryFileNamesAreKnownByTheirWholeShape) {
    struct Case {
        const char* name;
        bool temporary;
        long long pid;
    };
    // The accepted shape is a dot, a name, ".tmp-", digits for the pid, a dash and digits up to
    // the end. The last marker decides: ".a.tmp-1-2.tmp-3-4" gives pid 3, not 1. ".tmp-1-2" is
    // refused because no name stands before the marker.
    const Case cases[] = {
        {".prefs.json.tmp-1234-0", true, 1234},
        {".PlayerManagerSave.corVane.tmp-7-12", true, 7},
        {".a.tmp-1-2.tmp-3-4", true, 3},
        {"prefs.json", false, 0},
        {"prefs.json.bad", false, 0},
        {"PlayerManagerSave.corVane.bak", false, 0},
        {"PlayerManagerSave.corVane.damaged-2026-12-23", false, 0},
        {".hidden", false, 0},
        {"prefs.json.tmp-1-2", false, 0},
        {".tmp-1-2", false, 0},
        {".prefs.json.tmp-", false, 0},
        {".prefs.json.tmp-12", false, 0},
        {".prefs.json.tmp-12-", false, 0},
        {".prefs.json.tmp--3", false, 0},
        {".prefs.json.tmp-a-1", false, 0},
        {".prefs.json.tmp-1-2.bak", false, 0},
        {".prefs.json.tmp-1-2-3", false, 0},
    };
    for (const Case& c : cases) {
        long long pid = 0;
        EXPECT_EQ(AtomicFile::IsTemporaryFileName(c.name, &pid), c.temporary) << c.name;
        if (c.temporary) {
            EXPECT_EQ(pid, c.pid) << c.name;
        }
    }
}

// A child process is killed half-way through a write (its file-size limit sends it the signal
// that ends it), which leaves the writer's own temporary file behind.
fs::path LeftoverOfAKilledWriter(const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The signal's default action may also dump core, and this keeps a core file from being
        // written.
        rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        rlimit small{1024, 1024};
        // An ignored signal stays ignored across fork, so the default is set explicitly; otherwise
        // the child could outlive the oversized write.
        std::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &small);
        AtomicFile::Write(folder / "PlayerManagerSave.corVane", std::string(64 * 1024, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // If the write returns after all, the child leaves through _exit with status 0, skipping the
    // test framework's exit handlers, and this check reports it.
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer was not cut short";
    for (const auto& entry : fs::directory_iterator(folder)) {
        // The child's pid is part of the name, so only a file made by that child matches. With no
        // match the caller gets an empty path, which it must check.
        if (entry.path().filename().string().find(fmt::format(".tmp-{}-", child)) != std::string::npos)
            return entry.path();
    }
    return {};
}

TEST(AtomicFileTest, StaleTemporaryFilesAreRemovedAndNothingElse) {
    ScratchFolder folder;
    const fs::path leftover = LeftoverOfAKilledWriter(folder.Path());
    ASSERT_FALSE(leftover.empty()) << "the killed write left no temporary file";
    ASSERT_TRUE(AtomicFile::IsTemporaryFileName(leftover.filename().string()));

    // The last name has twenty digits, more than a long long can hold, so a pid that cannot be
    // read as a number must count as stale too.
    const std::vector<std::string> stale = {
        fmt::format(".prefs.json.tmp-{}-3", ::getpid()),  // an earlier process with this pid
        ".prefs.json.tmp-2147483647-0",                   // beyond any pid
        ".prefs.json.tmp-99999999999999999999-0",
    };
    const std::vector<std::string> kept = {
        fmt::format(".prefs.json.tmp-{}-0", ::getppid()),  // a live writer may be at work
        "PlayerManagerSave.corVane",
        "PlayerManagerSave.corVane.bak",
        "PlayerManagerSave.corVane.damaged-2026-12-23",
        "prefs.json.bad",
        ".hidden",
        "prefs.json.tmp-1-2",
    };
    for (const std::string& name : stale) ASSERT_TRUE(AtomicFile::Write(folder / name, "partial"));
    for (const std::string& name : kept) ASSERT_TRUE(AtomicFile::Write(folder / name, "kept"));
    // Under a temporary name, but not one of the writer's files.
    const std::string folderName = ".Scenario.tmp-2147483647-1";
    const std::string linkName = ".link.tmp-2147483647-2";
    // A folder and a symbolic link carry fitting names and a pid beyond any process, so only their
    // file type can spare them.
    fs::create_directory(folder / folderName);
    fs::create_symlink(folder / "PlayerManagerSave.corVane", folder / linkName);

    // Three names from the list plus the killed child's file make 4. That child was already waited
    // for, so its pid no longer belongs to a running process.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaryFiles(folder.Path()), static_cast<int>(stale.size()) + 1);
    std::vector<std::string> expected = kept;
    expected.push_back(folderName);
    expected.push_back(linkName);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder.Path()), expected);
    EXPECT_EQ(AtomicFile::Read(folder / "PlayerManagerSave.corVane"), "kept");

    EXPECT_EQ(AtomicFile::RemoveStaleTemporaryFiles(folder / "missing"), 0);
}

TEST(AtomicFileTest, ReadGivesNoneForWhatIsNotAReadableFile) {
    ScratchFolder folder;
    std::string error;
    EXPECT_EQ(AtomicFile::Read(folder / "absent.json", &error), std::nullopt);
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::Read(folder.Path(), &error), std::nullopt);
    // The same string served the failed read before, so the exact match also shows that the
    // message is replaced, not appended to.
    EXPECT_EQ(error, "not a regular file");
}

TEST(AtomicFileTest, WriteKeepingBackupPutsTheCheckedOldBytesInTheBackup) {
    ScratchFolder folder;
    const fs::path file = folder / "save.json";
    const fs::path backup = folder / "save.json.bak";
    ASSERT_TRUE(AtomicFile::Write(file, "first"));
    ASSERT_TRUE(AtomicFile::Write(backup, "older"));
    // The last argument holds the old bytes, and these end up in the backup in place of "older".
    ASSERT_TRUE(AtomicFile::WriteKeepingBackup(file, "second", backup, "first"));
    EXPECT_EQ(AtomicFile::Read(file), "second");
    EXPECT_EQ(AtomicFile::Read(backup), "first");
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"save.json", "save.json.bak"}));
}

// Each case makes a different step fail; the file keeps its old contents, and nothing but the
// file and its backup is left.
TEST(AtomicFileTest, WriteKeepingBackupThatFailsKeepsTheFileAndSaysWhy) {
    struct Case {
        const char* name;
        std::string contents;
        bool backupIsAFolder;
        const char* why;
        const char* backupAfter;  // none: still the folder
    };
    // In the first case the backup still reads "older", so it must not be replaced before the new
    // contents are completely written.
    const std::vector<Case> cases = {
        {"the new file cut short", std::string(64 * 1024, 'x'), false, "writing failed", "older"},
        {"the backup cannot be replaced", "new", true, "renaming over the old backup", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const fs::path file = folder / "prefs.json";
        const fs::path backup = folder / "prefs.json.bak";
        ASSERT_TRUE(AtomicFile::Write(file, "old"));
        if (c.backupIsAFolder) {
            fs::create_directories(backup / "inner");
        } else {
            ASSERT_TRUE(AtomicFile::Write(backup, "older"));
        }
        rlimit previous{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit small = previous;
        // The limit applies to both cases, but "new" and "old" are 3 bytes each and fit, so in the
        // second case the rename over the folder is what fails.
        small.rlim_cur = 1024;
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        engine::LogCapture log;
        const bool written = AtomicFile::WriteKeepingBackup(file, c.contents, backup, "old");
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(written);
        EXPECT_TRUE(log.Contains(c.why));
        EXPECT_EQ(AtomicFile::Read(file), "old");
        if (c.backupAfter != nullptr) {
            EXPECT_EQ(AtomicFile::Read(backup), c.backupAfter);
        }
        // The same two names are expected whether the backup is a file or a folder; a third would
        // be a leftover temporary.
        EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    }
}

}  // namespace
