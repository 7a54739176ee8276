#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/drawing/IRenderer.h"

struct SDL_Surface;

namespace engine {

class Camera;
class Canvas;
class Component;
class IWorldDrawing;
class Object;
class SdlDrawBatch;
class SdlPainter;
class SdlSprites;
class SdlTextCache;
class SdlWindow;

// Draws the engine's generic components into an SdlWindow each frame:
// - the world through the main camera (none: only the background): line renderers, images
//   (a box of the object's scale), texts (FontSize/100 world units tall, times the scale)
//   and components that paint themselves (IWorldDrawing), ordered by their DrawLayer and
//   otherwise in hierarchy order; subtrees that hold a Canvas are left to the canvas pass;
// - then every canvas, by sorting order (ties: the older first): images filling their
//   rectangles, texts in them and components that paint themselves (ICanvasDrawing, in
//   reference pixels), the reference screen scaled uniformly and letterboxed into the window,
//   as Canvas::ScreenToReference hit-tests it, group alphas applied.
// Each pass's drawing is batched (SdlDrawBatch) unless batching is off: CORVANE_DRAW_BATCH=0 in
// the environment when the renderer is made, or SetBatching(false); the frame is the same.
// The frame can be kept (read back before it is shown) for screenshots and tests.
// The renderer must go before its window.
class SdlRenderer : public IRenderer {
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
    std::size_t WorldItemCount() const { return items_.size(); }
    SdlSprites& Sprites() { return *sprites_; }
    SdlTextCache& Texts() { return *texts_; }
    SdlPainter& Painter() { return *painter_; }

private:
    enum class ItemKind : std::uint8_t { Line, Image, Text, Drawing };
    struct WorldItem {
        int order = 0;
        std::uint32_t sequence = 0;
        ItemKind kind = ItemKind::Line;
        const Component* component = nullptr;
        const IWorldDrawing* drawing = nullptr;
    };

    void Gather(const Engine& engine);
    void CollectWorld(const Object& object, int order);
    void DrawWorldItem(const WorldItem& item);
    void DrawCanvas(const Canvas& canvas, const Vector2& screen);
    void DrawCanvasObject(const Object& object, const Object& canvasRoot, float alpha, float scale,
                          const Vector2& offset);
    void Capture();

    SdlWindow* window_;
    std::unique_ptr<SdlSprites> sprites_;
    std::unique_ptr<SdlTextCache> texts_;
    std::unique_ptr<SdlDrawBatch> batch_;
    std::unique_ptr<SdlPainter> painter_;
    // Kept across frames so a steady scene draws without allocating.
    std::vector<const Object*> roots_;
    std::vector<const Canvas*> canvases_;
    std::vector<WorldItem> items_;
    const Camera* camera_ = nullptr;
    float pixelsPerUnit_ = 1.0f;
    SDL_Surface* capture_ = nullptr;
    bool captureNext_ = false;
    bool captureEvery_ = false;
    // The clip of the canvas drawn last: -1 none yet, 0 the reference screen, 1 the whole window.
    int canvasClipKind_ = -1;
    bool passTiming_ = false;
    PassTimes passTimes_;
    DrawCalls drawCalls_;
    int drawCount_ = 0;
};

}  // namespace engine
