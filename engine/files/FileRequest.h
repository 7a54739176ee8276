#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineWaits.h"

namespace engine {

class Scheduler;

// A whole file read across frames, for files the game ships and reads in one piece. A routine
// sends the request and waits for it:
//     std::shared_ptr<FileRequest> request = FileRequest::Send(scheduler, path);
//     co_await *request;
//     if (request->IsFailed()) ... request->Error() ...
//
// Nothing is read in the frame the request is sent: the file is opened in the scheduler's next
// Update run and read in chunks, one chunk per frame, so a big file never stalls a frame. The
// size is taken when the file is opened and the buffer is sized once then. A missing file, a
// folder, or a read that comes up short fails the request with an error text naming the file.
// Main thread only; the request keeps reading only while someone holds it.
class FileRequest {
public:
    static constexpr std::size_t kDefaultChunkBytes = std::size_t{1} << 20;

    // Starts reading on the scheduler's Update segment.
    static std::shared_ptr<FileRequest> Send(Scheduler& scheduler, std::filesystem::path path,
                                             std::size_t chunkBytes = kDefaultChunkBytes);
    // The same on the current engine's scheduler; without an engine the request fails at once.
    static std::shared_ptr<FileRequest> Send(std::filesystem::path path, std::size_t chunkBytes = kDefaultChunkBytes);

    FileRequest(const FileRequest&) = delete;
    FileRequest& operator=(const FileRequest&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Finished, with the whole file or with a failure.
    bool IsDone() const { return state_ != State::Reading; }
    bool IsFailed() const { return state_ == State::Failed; }
    // Why it failed; empty otherwise.
    const std::string& Error() const { return error_; }
    // The file's bytes once done; empty while reading and after a failure.
    const std::string& Bytes() const;
    std::size_t BytesRead() const { return bytesRead_; }
    // From 0 to 1; 1 once done.
    float Progress() const;

    // Awaiting the request resumes the routine in the first run of its segment in which the
    // request is done (at once when it is done already). The request must outlive the wait.
    struct Awaiter {
        const FileRequest* request;

        bool await_ready() const noexcept { return request->IsDone(); }
        void await_suspend(Routine::Handle routine) const {
            detail::Park(routine, {detail::WaitKind::Until, 0.0, &request->isDone_});
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{this}; }

private:
    // Only Send makes requests; the constructor is public for make_shared.
    class Token {
        friend class FileRequest;
        Token() = default;
    };

public:
    FileRequest(Token, std::filesystem::path path, std::size_t chunkBytes);

private:
    enum class State { Reading, Done, Failed };

    static Routine _Read(std::weak_ptr<FileRequest> weak);
    // Opens the file and sizes the buffer; false after failing the request.
    bool Open();
    // Reads the next chunk; true when the file is complete or the request failed.
    bool ReadChunk();
    void Fail(const std::string& reason);

    std::filesystem::path path_;
    std::size_t chunkBytes_;
    State state_ = State::Reading;
    std::string error_;
    std::string bytes_;
    std::size_t bytesRead_ = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
    std::function<bool()> isDone_;
};

}  // namespace engine
