#include "engine/files/AtomicFile.h"

#include <sys/resource.h>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicFile;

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
    ASSERT_TRUE(AtomicFile::Write(file, std::string("second\0with zero", 16)));
    EXPECT_EQ(AtomicFile::Read(file), std::string("second\0with zero", 16));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST(AtomicFileTest, EmptyContentsMakeAnEmptyFileNotAMissingOne) {
    ScratchFolder folder;
    ASSERT_TRUE(AtomicFile::Write(folder / "empty", ""));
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
    fs::create_directories(folder / "taken" / "inner");
    ASSERT_TRUE(AtomicFile::Write(folder / "taken" / "inner" / "keep.txt", "kept"));
    const std::vector<Case> cases = {
        {"folder missing", folder / "missing" / "file.json", "creating the temporary file"},
        {"target is a non-empty folder", folder / "taken", "renaming over the old file"},
        {"path names no file", folder / "taken" / "", "names no file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_FALSE(AtomicFile::Write(c.target, "new"));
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
    small.rlim_cur = 1024;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    engine::LogCapture log;
    const bool written = AtomicFile::Write(file, std::string(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains("writing failed"));
    EXPECT_EQ(AtomicFile::Read(file), "old contents");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"prefs.json"});
}

TEST(AtomicFileTest, ReadGivesNoneForWhatIsNotAReadableFile) {
    ScratchFolder folder;
    std::string error;
    EXPECT_EQ(AtomicFile::Read(folder / "absent.json", &error), std::nullopt);
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::Read(folder.Path(), &error), std::nullopt);
    EXPECT_EQ(error, "not a regular file");
}

TEST(AtomicFileTest, WriteKeepingBackupPutsTheCheckedOldBytesInTheBackup) {
    ScratchFolder folder;
    const fs::path file = folder / "save.json";
    const fs::path backup = folder / "save.json.bak";
    ASSERT_TRUE(AtomicFile::Write(file, "first"));
    ASSERT_TRUE(AtomicFile::Write(backup, "older"));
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
        EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
    }
}

}  // namespace
