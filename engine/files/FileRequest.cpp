/*
 * Reads a file into memory a chunk at a time, driven by a routine on the scheduler. Send creates
 * the request and starts _Read, which waits a frame, calls Open once and then ReadChunk once per
 * frame until that returns true. The state leaves Reading once, for Done or Failed, and Bytes
 * hides the partly filled buffer until Done.
 */
#include "engine/files/FileRequest.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/files/SystemError.h"
#include "engine/routines/Scheduler.h"

namespace engine {

namespace {

// Bytes returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoBytes;

}  // namespace

// A chunk size of 0 is raised to 1, since a read of nothing would never reach the end of the file.
// isDone_ captures this and awaiting routines get its address, so a request must stay where it was
// built.
FileRequest::FileRequest(Token, std::filesystem::path path, std::size_t chunkBytes)
    : path_(std::move(path)), chunkBytes_(std::max<std::size_t>(chunkBytes, 1)), isDone_([this] { return IsDone(); }) {}

std::shared_ptr<FileRequest> FileRequest::Send(Scheduler& scheduler, std::filesystem::path path,
                                               std::size_t chunkBytes) {
    auto request = std::make_shared<FileRequest>(Token{}, std::move(path), chunkBytes);
    scheduler.Start(_Read(request));
    return request;
}

std::shared_ptr<FileRequest> FileRequest::Send(std::filesystem::path path, std::size_t chunkBytes) {
    if (Engine* engine = detail::CurrentEngineFor("FileRequest::Send")) {
        return Send(engine->GetScheduler(), std::move(path), chunkBytes);
    }
    auto request = std::make_shared<FileRequest>(Token{}, std::move(path), chunkBytes);
    request->Fail("there is no engine to read it");
    return request;
}

const std::string& FileRequest::Bytes() const { return state_ == State::Done ? bytes_ : kNoBytes; }

float FileRequest::Progress() const {
    if (IsDone()) return 1.0f;
    // Before Open the buffer is empty, and dividing by its size would be a division by zero.
    if (bytes_.empty()) return 0.0f;
    return static_cast<float>(static_cast<double>(bytesRead_) / static_cast<double>(bytes_.size()));
}

// The routine owns the request only inside the braces, never across a co_await. Holding a
// shared_ptr while suspended would keep an abandoned request reading to its end.
Routine FileRequest::_Read(std::weak_ptr<FileRequest> weak) {
    co_await NextFrame();
    {
        std::shared_ptr<FileRequest> request = weak.lock();
        if (!request || !request->Open()) co_return;
    }
    for (;;) {
        {
            std::shared_ptr<FileRequest> request = weak.lock();
            // Nobody waits for it any more: stop reading.
            if (!request || request->ReadChunk()) co_return;
        }
        co_await NextFrame();
    }
}

bool FileRequest::Open() {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path_, error);
    if (error) {
        Fail(error.message());
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Fail("it is not a regular file");
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path_, error);
    if (error) {
        Fail(error.message());
        return false;
    }
    errno = 0;
    file_.reset(std::fopen(path_.c_str(), "rb"));
    if (!file_) {
        Fail(ErrnoText(errno));
        return false;
    }
    // Chunks go straight to the buffer: no second copy, and each frame reads what is on disk now.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
    bytes_.resize(static_cast<std::size_t>(size));
    return true;
}

bool FileRequest::ReadChunk() {
    // With 1000-byte chunks, a 2500-byte file takes reads of 1000, 1000 and 500 and is done in the
    // third call. An empty file wants 0 bytes and is done in the first.
    const std::size_t wanted = std::min(chunkBytes_, bytes_.size() - bytesRead_);
    if (wanted > 0) {
        errno = 0;
        const std::size_t got = std::fread(bytes_.data() + bytesRead_, 1, wanted, file_.get());
        bytesRead_ += got;
        // Fewer bytes than wanted means a read error or a file that shrank after Open; bytes added
        // since then are not read.
        if (got < wanted) {
            const int number = errno;
            Fail(std::ferror(file_.get()) != 0 && number != 0
                     ? ErrnoText(number)
                     : fmt::format("it ended after {0} of its {1} bytes", bytesRead_, bytes_.size()));
            return true;
        }
    }
    if (bytesRead_ < bytes_.size()) return false;
    file_.reset();
    state_ = State::Done;
    return true;
}

// Callers build the reason before the buffer is cleared here, so it can still quote the buffer's
// size. bytesRead_ keeps its count.
void FileRequest::Fail(const std::string& reason) {
    file_.reset();
    bytes_.clear();
    bytes_.shrink_to_fit();
    error_ = fmt::format("Cannot read {0}: {1}", path_.string(), reason);
    state_ = State::Failed;
}

}  // namespace engine
