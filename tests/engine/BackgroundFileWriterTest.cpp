/*
 * Exercises a writer that puts file contents on disk from a thread of its own, and pins what the
 * queuing thread may rely on. Writes go in through Queue and run one after another in queue order;
 * their `done` callbacks and error lines wait until the queuing side collects them through Deliver
 * or Finish. A hook called before each write lets the tests hold or slow the writing thread, so
 * that a pending state can be observed reliably. The results are then read from the files, the
 * callback order and the log.
 */
#include "engine/files/BackgroundFileWriter.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/files/AtomicFile.h"
#include "support/AllocationCounter.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be read becomes a marker text, so a failed comparison shows it instead of an
// empty optional being dereferenced.
std::string ReadWhole(const fs::path& path) { return engine::AtomicFile::Read(path).value_or("<missing>"); }

// Builds a write without a backup. `outcomes` is kept as a bare pointer, so it must outlive the
// delivery of the write.
engine::BackgroundFileWriter::Write Plain(const fs::path& path, std::string contents,
                                          std::vector<std::string>* outcomes = nullptr) {
    engine::BackgroundFileWriter::Write write;
    write.path = path;
    write.contents = std::move(contents);
    if (outcomes != nullptr) {
        // Name and text are copied into the callback because the write itself is moved on into the
        // queue. Contents "1" for the file `player` give "player 1 landed" or "player 1 failed".
        write.done = [outcomes, name = path.filename().string(), text = write.contents](bool written) {
            outcomes->push_back(name + " " + text + (written ? " landed" : " failed"));
        };
    }
    return write;
}

TEST(BackgroundFileWriterTest, WritesLandOneAtATimeInTheOrderTheyWereQueued) {
    ScratchFolder folder;
    std::vector<std::string> written;
    std::vector<std::string> outcomes;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Only the write that finds 0 here waits for the release; the two after it pass straight
    // through.
    std::atomic<int> started{0};
    {
        engine::BackgroundFileWriter writer;
        // Set before the first Queue, since the writing thread calls it. All it refers to is
        // declared outside the writer's scope and so outlives the writer.
        writer.beforeEachWrite = [&](const engine::BackgroundFileWriter::Write& write) {
            // Only the writing thread touches `written`: one write at a time.
            if (started++ == 0) released.wait();
            written.push_back(write.path.filename().string() + " " + write.contents);
        };
        writer.Queue(Plain(folder / "player", "1", &outcomes));
        writer.Queue(Plain(folder / "audio", "a", &outcomes));
        writer.Queue(Plain(folder / "player", "2", &outcomes));
        EXPECT_TRUE(writer.Busy());
        // Two writes to `player` are outstanding, "1" held and "2" queued; the later one is the
        // answer. Once both are done the answer is null.
        ASSERT_NE(writer.PendingContents(folder / "player"), nullptr);
        EXPECT_EQ(*writer.PendingContents(folder / "player"), "2") << "what the file will hold";
        EXPECT_EQ(writer.Deliver(), 0) << "nothing has ended while the first write is held";
        EXPECT_TRUE(outcomes.empty());
        // Has to come before Finish, which would otherwise wait for a write that is itself waiting
        // for this promise.
        release.set_value();
        writer.Finish();
        EXPECT_FALSE(writer.Busy());
        EXPECT_EQ(writer.PendingContents(folder / "player"), nullptr);
    }
    // Both writes to `player` appear: a later write to the same path does not replace an earlier
    // one in the queue.
    EXPECT_EQ(written, (std::vector<std::string>{"player 1", "audio a", "player 2"}));
    EXPECT_EQ(outcomes, (std::vector<std::string>{"player 1 landed", "audio a landed", "player 2 landed"}));
    EXPECT_EQ(ReadWhole(folder / "player"), "2");
    EXPECT_EQ(ReadWhole(folder / "audio"), "a");
}

TEST(BackgroundFileWriterTest, AWriteKeepsTheBackupItWasGiven) {
    ScratchFolder folder;
    ASSERT_TRUE(engine::AtomicFile::Write(folder / "player", "old"));
    engine::BackgroundFileWriter writer;
    engine::BackgroundFileWriter::Write write = Plain(folder / "player", "new");
    // The caller supplies both the backup's path and the contents it is to hold.
    write.backup = folder / "player.bak";
    write.previous = "old";
    writer.Queue(std::move(write));
    writer.Finish();
    EXPECT_EQ(ReadWhole(folder / "player"), "new");
    EXPECT_EQ(ReadWhole(folder / "player.bak"), "old");
}

// A failed write is told as a failure, and its reason reaches the log on the thread that
// delivers, not on the writing one.
TEST(BackgroundFileWriterTest, AFailedWriteIsReportedAsFailedWithItsReasonOnTheDeliveringThread) {
    ScratchFolder folder;
    std::vector<std::string> outcomes;
    engine::LogCapture capture;
    std::thread::id loggedOn;
    // Keeps the id of the last thread that logged. A default id stands for no thread, so the
    // comparison below also fails if nothing was logged.
    const int listener = engine::Debug::AddListener(
        [&loggedOn](engine::LogLevel, const std::string&) { loggedOn = std::this_thread::get_id(); });
    engine::BackgroundFileWriter writer;
    writer.Queue(Plain(folder / "no-such-folder" / "player", "1", &outcomes));
    writer.Queue(Plain(folder / "player", "2", &outcomes));
    writer.Finish();
    // The listener holds a reference to the local `loggedOn`, so it must not stay registered after
    // this test.
    engine::Debug::RemoveListener(listener);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"player 1 failed", "player 2 landed"}));
    EXPECT_TRUE(capture.Contains("Cannot write file " + (folder / "no-such-folder" / "player").string()));
    EXPECT_EQ(loggedOn, std::this_thread::get_id());
    EXPECT_EQ(ReadWhole(folder / "player"), "2") << "the next write goes on";
}

TEST(BackgroundFileWriterTest, GoingAwayWaitsForTheWritesStillQueued) {
    ScratchFolder folder;
    {
        engine::BackgroundFileWriter writer;
        // The delay keeps writes outstanding when the scope closes. There is no Finish here: the
        // destructor alone has to see both through.
        writer.beforeEachWrite = [](const engine::BackgroundFileWriter::Write&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        };
        writer.Queue(Plain(folder / "player", "1"));
        writer.Queue(Plain(folder / "player", "2"));
    }
    EXPECT_EQ(ReadWhole(folder / "player"), "2");
}

TEST(BackgroundFileWriterTest, AWriterQueuedAgainAfterItsThreadEndedWritesAgain) {
    ScratchFolder folder;
    engine::BackgroundFileWriter writer;
    for (int i = 1; i <= 3; ++i) {
        writer.Queue(Plain(folder / "player", std::to_string(i)));
        // Finish leaves the queue empty, so each new round has to get the writing going again from
        // idle.
        writer.Finish();
        EXPECT_EQ(ReadWhole(folder / "player"), std::to_string(i));
    }
}

// The save manager delivers every frame; a frame must not allocate for it.
TEST(BackgroundFileWriterTest, DeliveringWhenNothingHasEndedAllocatesNothing) {
    ScratchFolder folder;
    engine::BackgroundFileWriter writer;
    writer.Queue(Plain(folder / "player", "1"));
    writer.Finish();
    const long allocations = allocationcounter::CountAllocations([&] {
        for (int i = 0; i < 100; ++i) writer.Deliver();
    });
    EXPECT_EQ(allocations, 0);
}

}  // namespace
