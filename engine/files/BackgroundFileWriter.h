#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

// Whole-file writes done on a thread of their own, so that flushing to disk never holds up a
// frame. Each is AtomicFile's write (with or without a kept backup), so a file is whole, old or
// new, whenever the process stops; they are done one at a time in the order they were queued.
// A write's outcome (its log lines, whether it landed) is handed back on the thread that
// queues, when it calls Deliver or Finish; the writing thread never touches the log.
//
// The thread runs while there is something to write and ends when the queue is empty.
class BackgroundFileWriter {
public:
    struct Write {
        std::filesystem::path path;
        std::string contents;
        // When set, `previous` replaces this backup before the new file is renamed in.
        std::optional<std::filesystem::path> backup;
        std::string previous;
        // Run by Deliver or Finish once the write has ended: whether it landed.
        std::function<void(bool written)> done;
    };

    BackgroundFileWriter() = default;
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;
    // Waits for every queued write (Finish).
    ~BackgroundFileWriter();

    void Queue(Write write);
    // The writes that have ended: their log lines written, their `done` run, in queue order.
    // Returns how many.
    int Deliver();
    // Waits until every queued write has ended, then delivers them all.
    void Finish();
    // Whether a write is queued, under way or not yet delivered.
    bool Busy() const { return !pending_.empty(); }
    // What `path` will hold once the writes queued for it have landed: the contents of the last
    // one not yet delivered, or none.
    const std::string* PendingContents(const std::filesystem::path& path) const;

    // Run on the writing thread before each write (tests hold a write back or stop the process
    // there).
    std::function<void(const Write&)> beforeEachWrite;

private:
    struct Entry {
        Write write;
        bool written = false;
        Debug::HeldLines lines;
    };

    void Run();

    std::mutex mutex_;
    std::condition_variable ended_;
    std::deque<Entry> queued_;
    std::vector<Entry> finished_;
    // Only on the queueing thread: the ended writes being delivered.
    std::vector<Entry> delivering_;
    bool running_ = false;
    std::thread thread_;
    // Only on the queueing thread: per path, how many writes are not delivered and the contents
    // of the last.
    struct Pending {
        int count = 0;
        std::string contents;
    };
    std::map<std::filesystem::path, Pending> pending_;
};

}  // namespace engine
