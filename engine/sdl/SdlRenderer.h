#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/IDesktopServices.h"
#include "engine/core/Vector2.h"
#include "engine/drawing/DrawList.h"
#include "engine/drawing/DrawListBuilder.h"
#include "engine/drawing/IRenderer.h"

struct SDL_Surface;

namespace engine {

class SdlDrawBatch;
class SdlPainter;
class SdlSprites;
class SdlTextCache;
class SdlWindow;

// Draws each frame into an SdlWindow: the frame's draw list (DrawListBuilder: the world
// through the main camera, then the canvases) played through an SdlPainter.
// Each pass's drawing is batched (SdlDrawBatch) unless batching is off: CORVANE_DRAW_BATCH=0 in
// the environment when the renderer is made, or SetBatching(false); the frame is the same.
// The frame can be kept (read back before it is shown) for screenshots and tests.
// The renderer must go before its window.
class SdlRenderer : public IRenderer, public IDesktopServices {
public:
    // Sprites come from <data>/Images, the font from <data>/fonts.
    SdlRenderer(SdlWindow& window, const std::filesystem::path& dataFolder);
    explicit SdlRenderer(SdlWindow& window);
    ~SdlRenderer() override;

    void Draw(const Engine& engine) override;

    // Keep the next frame drawn, or every frame.
    void CaptureNextFrame() { captureNext_ = true; }
    void SetCaptureEveryFrame(bool every) { captureEvery_ = every; }
    bool HasCapture() const { return capture_ != nullptr; }
    // The kept frame's size in pixels and one of its pixels (none outside it).
    Vector2 CaptureSize() const;
    std::optional<Color> CapturedPixel(int x, int y) const;
    // Writes the kept frame as a PNG; false (and a log line) when there is none or it fails.
    bool SaveCapture(const std::filesystem::path& file) const;

    bool SetClipboardText(const std::string& text) override;
    bool OpenURL(const std::string& url) override;
    // Kept with the next frame and written after it is drawn.
    void CaptureScreen(const std::filesystem::path& file, int scale) override;

    int DrawCount() const { return drawCount_; }
    void SetBatching(bool on);
    bool Batching() const;
    // The SDL draw calls (copies, fills, geometry) of the last frame's passes.
    struct DrawCalls {
        int world = 0;
        int canvas = 0;
    };
    const DrawCalls& LastDrawCalls() const { return drawCalls_; }
    // How long the last frame's passes took, in seconds: the world (gathering, sorting and
    // drawing it), the canvases, and showing the frame (with the read-back of a kept one). With
    // pass timing on, each pass hands its queued drawing to the driver before its clock stops,
    // so that the driver's work lands in the pass that asked for it (a GPU driver may still
    // finish later, in the present); off, SDL batches the whole frame until it is shown.
    struct PassTimes {
        double worldSeconds = 0.0;
        double canvasSeconds = 0.0;
        double presentSeconds = 0.0;
    };
    void SetPassTiming(bool on) { passTiming_ = on; }
    const PassTimes& LastPassTimes() const { return passTimes_; }
    // What the last frame's world pass drew.
    std::size_t WorldItemCount() const { return list_.worldItems; }
    // The last frame's drawing.
    const DrawList& LastDrawList() const { return list_; }
    SdlSprites& Sprites() { return *sprites_; }
    SdlTextCache& Texts() { return *texts_; }
    SdlPainter& Painter() { return *painter_; }

private:
    void Capture();
    void SaveScreenFile();

    SdlWindow* window_;
    std::unique_ptr<SdlSprites> sprites_;
    std::unique_ptr<SdlTextCache> texts_;
    std::unique_ptr<SdlDrawBatch> batch_;
    std::unique_ptr<SdlPainter> painter_;
    // Kept across frames so a steady scene draws without allocating.
    DrawListBuilder builder_;
    DrawList list_;
    SDL_Surface* capture_ = nullptr;
    std::filesystem::path screenFile_;
    int screenScale_ = 1;
    bool captureNext_ = false;
    bool captureEvery_ = false;
    bool passTiming_ = false;
    PassTimes passTimes_;
    DrawCalls drawCalls_;
    int drawCount_ = 0;
};

}  // namespace engine
