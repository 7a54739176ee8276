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

}  // namespace
