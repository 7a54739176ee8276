/*
 * Takes slow disk writes off the queueing thread and brings their results back to it. Queue
 * appends an entry and starts a thread when none is running, Run writes the entries one by one
 * into `finished_`, and Deliver replays their log lines and callbacks. `mutex_` guards `queued_`,
 * `finished_` and `running_`; `pending_` needs no lock because the writing thread does not touch
 * it.
 */
#include "engine/files/BackgroundFileWriter.h"

#include <utility>
#include <vector>

#include "engine/files/AtomicFile.h"

namespace engine {

BackgroundFileWriter::~BackgroundFileWriter() { Finish(); }

void BackgroundFileWriter::Queue(Write write) {
    Pending& pending = pending_[write.path];
    ++pending.count;
    pending.contents = write.contents;
    std::unique_lock lock(mutex_);
    queued_.push_back({std::move(write), false, {}});
    if (running_) return;
    // The last thread has emptied the queue and is ending, or has ended.
    running_ = true;
    lock.unlock();
    // Assigning to a std::thread that is still joinable would end the process, so the ended one is
    // joined first.
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread([this] { Run(); });
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(mutex_);
    while (!queued_.empty()) {
        Entry entry = std::move(queued_.front());
        queued_.pop_front();
        lock.unlock();
        if (beforeEachWrite) beforeEachWrite(entry.write);
        Debug::HoldLinesOfThisThread(&entry.lines);
        const Write& write = entry.write;
        entry.written = write.backup
                            ? AtomicFile::WriteKeepingBackup(write.path, write.contents, *write.backup, write.previous)
                            : AtomicFile::Write(write.path, write.contents);
        Debug::HoldLinesOfThisThread(nullptr);
        lock.lock();
        finished_.push_back(std::move(entry));
    }
    // Cleared under the same lock that found the queue empty, so an entry is either picked up by
    // this thread or makes Queue start a new one.
    running_ = false;
    ended_.notify_all();
}

int BackgroundFileWriter::Deliver() {
    {
        std::lock_guard lock(mutex_);
        // Called every frame: nothing ended costs a lock and nothing more.
        if (finished_.empty()) return 0;
        // The callbacks run from `delivering_` without the lock, so a `done` may call Queue.
        delivering_.swap(finished_);
    }
    const int count = static_cast<int>(delivering_.size());
    for (Entry& entry : delivering_) {
        for (const auto& [level, line] : entry.lines) Debug::Write(level, line);
        auto found = pending_.find(entry.write.path);
        // With two writes queued for one path, the first delivery leaves count 1 and the later
        // contents; the second removes the record, before its `done` runs.
        if (found != pending_.end() && --found->second.count <= 0) pending_.erase(found);
        if (entry.write.done) entry.write.done(entry.written);
    }
    delivering_.clear();
    return count;
}

void BackgroundFileWriter::Finish() {
    {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [this] { return !running_; });
    }
    if (thread_.joinable()) thread_.join();
    Deliver();
}

const std::string* BackgroundFileWriter::PendingContents(const std::filesystem::path& path) const {
    auto found = pending_.find(path);
    return found != pending_.end() ? &found->second.contents : nullptr;
}

}  // namespace engine
