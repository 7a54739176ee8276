/*
 * Checks a request that reads a file in chunks, one per engine tick, and ends either with all the
 * bytes or with an error text and none. The tests send a request through an engine's scheduler,
 * tick the engine by hand and count the frames until it is done. They also cover a file that
 * shrinks during the read, a routine that awaits the request, a request that is dropped early and
 * a send without an engine.
 */
#include "engine/files/FileRequest.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/routines/RoutineWaits.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::FileRequest;

// Small, so that a few dozen bytes already need several frames.
constexpr std::size_t kChunk = 16;

// Bytes that differ from position to position, zeros included, so a misplaced chunk shows.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // Index 7 gives 259 + 1 = 260, which wraps to 4. The i / 7 term keeps the steps uneven.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + i / 7) % 256);
    return bytes;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a request opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Frames until the request is done, or -1 past the limit.
int FramesUntilDone(engine::Engine& engine, const FileRequest& request, int limit = 100) {
    for (int frame = 1; frame <= limit; ++frame) {
        engine.Tick();
        if (request.IsDone()) return frame;
    }
    return -1;
}

TEST(FileRequestTest, AFileIsReadWholeOneChunkPerFrameStartingOnTheNextFrame) {
    // The frames are the size divided by 16, rounded up, but at least one: 17 bytes take 2, 53
    // bytes take 4, and an empty file still takes 1.
    const struct {
        std::size_t size;
        int frames;
    } cases[] = {
        {0, 1}, {1, 1}, {kChunk - 1, 1}, {kChunk, 1}, {kChunk + 1, 2}, {3 * kChunk + 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        ScratchFolder scratch;
        const std::string bytes = Pattern(c.size);
        WriteFile(scratch / "package.zip", bytes);
        engine::Engine engine;

        const std::shared_ptr<FileRequest> request =
            FileRequest::Send(engine.GetScheduler(), scratch / "package.zip", kChunk);
        EXPECT_FALSE(request->IsDone()) << "nothing is read in the frame the request is sent";
        EXPECT_EQ(request->Progress(), 0.0f);

        float lastProgress = 0.0f;
        int frames = 0;
        // The bound of 100 frames keeps a request that never ends from hanging the test.
        while (!request->IsDone() && frames < 100) {
            engine.Tick();
            ++frames;
            EXPECT_GE(request->Progress(), lastProgress);
            // A progress of 1 is reserved for a finished request, so the caller can't see a full
            // bar while bytes are still due.
            if (!request->IsDone()) {
                EXPECT_LT(request->Progress(), 1.0f);
            }
            lastProgress = request->Progress();
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_FALSE(request->IsFailed()) << request->Error();
        EXPECT_TRUE(request->Error().empty());
        EXPECT_EQ(request->BytesRead(), c.size);
        EXPECT_EQ(request->Bytes(), bytes);
        EXPECT_EQ(request->Progress(), 1.0f);
    }
}

TEST(FileRequestTest, WhatCannotBeReadFailsWithATextNamingTheFile) {
    ScratchFolder scratch;
    fs::create_directories(scratch / "a-folder.zip");
    const struct {
        const char* name;
        fs::path path;
        const char* reason;
    } cases[] = {
        {"missing file", scratch / "missing.zip", "No such file"},
        {"missing folder", scratch / "no-folder" / "package.zip", "No such file"},
        {"a folder", scratch / "a-folder.zip", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        const std::shared_ptr<FileRequest> request = FileRequest::Send(engine.GetScheduler(), c.path, kChunk);
        // Even a hopeless path is only reported on the first tick after the send, the same frame
        // in which a small file would be done.
        EXPECT_EQ(FramesUntilDone(engine, *request), 1);
        EXPECT_TRUE(request->IsFailed());
        EXPECT_NE(request->Error().find(c.path.string()), std::string::npos) << request->Error();
        EXPECT_NE(request->Error().find(c.reason), std::string::npos) << request->Error();
        EXPECT_TRUE(request->Bytes().empty());
    }
}

TEST(FileRequestTest, AFileCutShortWhileItIsReadFailsTheRequest) {
    ScratchFolder scratch;
    WriteFile(scratch / "package.zip", Pattern(3 * kChunk));
    engine::Engine engine;
    const std::shared_ptr<FileRequest> request =
        FileRequest::Send(engine.GetScheduler(), scratch / "package.zip", kChunk);
    engine.Tick();
    ASSERT_FALSE(request->IsDone());
    // One tick has read 16 of the 48 bytes. The file now ends at 20, so 4 more bytes come and then
    // the end, which gives the "20 of its 48" below.
    fs::resize_file(scratch / "package.zip", kChunk + 4);

    // Only -1 would be wrong here; the exact frame in which the early end is noticed is left open.
    EXPECT_GT(FramesUntilDone(engine, *request), 0);
    EXPECT_TRUE(request->IsFailed());
    EXPECT_NE(request->Error().find("ended after 20 of its 48 bytes"), std::string::npos) << request->Error();
    EXPECT_TRUE(request->Bytes().empty()) << "a part of a file is no file";
}

// The request is taken by value, so the routine shares its ownership while it waits. The two
// results are written through pointers, which must still be valid when it goes on.
engine::Routine AwaitRequest(std::shared_ptr<FileRequest> request, std::string* seen, bool* resumed) {
    co_await *request;
    *resumed = true;
    *seen = request->IsFailed() ? "failed" : request->Bytes();
}

TEST(FileRequestTest, ARoutineThatAwaitsTheRequestGoesOnInTheFrameItIsDone) {
    ScratchFolder scratch;
    const std::string bytes = Pattern(2 * kChunk + 1);
    WriteFile(scratch / "package.zip", bytes);
    engine::Engine engine;
    const std::shared_ptr<FileRequest> request =
        FileRequest::Send(engine.GetScheduler(), scratch / "package.zip", kChunk);
    std::string seen;
    bool resumed = false;
    engine.GetScheduler().Start(AwaitRequest(request, &seen, &resumed));

    // 33 bytes in chunks of 16 take 3 frames. Comparing the two flags after each tick shows that
    // the routine goes on neither early nor a frame late.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_FALSE(resumed);
        engine.Tick();
        EXPECT_EQ(resumed, request->IsDone());
    }
    EXPECT_EQ(seen, bytes);

    // A request that is done already does not hold the routine at all.
    resumed = false;
    // No tick follows, so the routine must run to its end within Start itself.
    engine.GetScheduler().Start(AwaitRequest(request, &seen, &resumed));
    EXPECT_TRUE(resumed);
}

TEST(FileRequestTest, ARequestNobodyHoldsStopsReading) {
    ScratchFolder scratch;
    WriteFile(scratch / "package.zip", Pattern(10 * kChunk));
    engine::Engine engine;
    std::shared_ptr<FileRequest> request = FileRequest::Send(engine.GetScheduler(), scratch / "package.zip", kChunk);
    engine.Tick();
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 1);
    // This drops the last owner after 16 of 160 bytes. The reading routine must not keep the
    // request alive by itself, and the running count shows it ending on the next tick.
    request.reset();
    engine.Tick();
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0);
}

TEST(FileRequestTest, WithoutAnEngineTheRequestFailsAtOnce) {
    ScratchFolder scratch;
    WriteFile(scratch / "package.zip", "PK");
    engine::LogCapture capture;
    // No engine exists in this test. The caller still gets a request, already done and failed, so
    // it can handle this like any other read error.
    const std::shared_ptr<FileRequest> request = FileRequest::Send(scratch / "package.zip");
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsFailed());
    EXPECT_NE(request->Error().find("no engine"), std::string::npos) << request->Error();
    EXPECT_TRUE(capture.Contains("FileRequest::Send needs an engine"));
}

}  // namespace
