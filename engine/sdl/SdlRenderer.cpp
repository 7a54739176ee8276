/*
 * Turns an engine's state into a shown frame in two passes over a shared draw list. Draw has the
 * builder fill list_, plays the world part through the painter, then appends and plays the
 * canvases, flushing the batch after each pass so that the draw counts and timings can be split. A
 * wanted capture is read back just before the frame is presented, into capture_, a surface owned
 * here and reused while the output size stays the same. CapturedPixel, SaveCapture and the
 * screenshot writer all work from that surface, so they need a frame captured earlier. Clipboard
 * and URL requests go straight to SDL.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/drawing/IFramePainter.h"
#include "engine/files/Folders.h"
#include "engine/sdl/SdlDrawBatch.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlSprites.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlWindow.h"

namespace engine {

namespace {

// Only the exact text "0" turns batching off: an unset variable, "false" or an empty value leaves
// it on.
bool BatchingWanted() {
    const char* wanted = std::getenv("CORVANE_DRAW_BATCH");
    return wanted == nullptr || std::string_view(wanted) != "0";
}

}  // namespace

// The painter is handed references to the batch, sprites and texts, so those three must be
// declared before it in the class: members are built in declaration order and destroyed in
// reverse.
SdlRenderer::SdlRenderer(SdlWindow& window, const std::filesystem::path& dataFolder)
    : window_(&window),
      sprites_(std::make_unique<SdlSprites>(window.Renderer(), dataFolder / "Images")),
      texts_(std::make_unique<SdlTextCache>(window.Renderer(), dataFolder / "fonts" / "DejaVuSans.ttf")),
      batch_(std::make_unique<SdlDrawBatch>(window.Renderer())),
      painter_(std::make_unique<SdlPainter>(window.Renderer(), *batch_, *sprites_, *texts_)) {
    batch_->SetEnabled(BatchingWanted());
}

SdlRenderer::SdlRenderer(SdlWindow& window) : SdlRenderer(window, Folders::DataPath()) {}

SdlRenderer::~SdlRenderer() {
    if (capture_ != nullptr) SDL_FreeSurface(capture_);
}

void SdlRenderer::SetBatching(bool on) { batch_->SetEnabled(on); }

bool SdlRenderer::Batching() const { return batch_->Enabled(); }

void SdlRenderer::Draw(const Engine& engine) {
    SDL_Renderer* renderer = window_->Renderer();
    if (renderer == nullptr) return;
    ++drawCount_;
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const auto since = [tick](Uint64 start) { return static_cast<double>(SDL_GetPerformanceCounter() - start) * tick; };
    // Without pass timing nothing is flushed here, as handing SDL's queue over early serves only
    // the clocks.
    const auto endPass = [this, renderer] {
        if (passTiming_) SDL_RenderFlush(renderer);
    };
    const Vector2 screen = window_->Size();
    Uint64 start = SDL_GetPerformanceCounter();
    texts_->BeginFrame();
    // Rounded up so that a fractional size such as 800.5 still covers its last, partial pixel as
    // 801.
    batch_->SetArea(static_cast<int>(std::ceil(screen.x)), static_cast<int>(std::ceil(screen.y)));
    batch_->ResetDrawCalls();
    // Begin must run before the clear, because the background colour is read from the list it
    // prepares.
    builder_.Begin(engine, screen, list_);

    const Color background = list_.background;
    SDL_SetRenderDrawColor(renderer, Color::ToByte(background.r), Color::ToByte(background.g),
                           Color::ToByte(background.b), 255);
    SDL_RenderClear(renderer);

    builder_.AddWorld();
    // The canvases are not in the list yet, so its size at this moment is the end of the world
    // part.
    PlayDrawList(list_, 0, list_.Size(), *painter_);
    // Flushed before the count is read, or the world's queued drawing would be counted and timed
    // with the canvases.
    batch_->Flush();
    drawCalls_.world = batch_->DrawCalls();
    endPass();
    passTimes_.worldSeconds = since(start);

    start = SDL_GetPerformanceCounter();
    builder_.AddCanvases();
    PlayDrawList(list_, list_.CanvasStart(), list_.Size(), *painter_);
    batch_->Flush();
    // The batch counts from ResetDrawCalls onwards: 12 calls after the world and 20 now make 8 for
    // the canvases.
    drawCalls_.canvas = batch_->DrawCalls() - drawCalls_.world;
    // This has to follow the flush, since batched drawing may still refer to a replaced texture.
    sprites_->ReleaseReplaced();
    endPass();
    // A clip left by the last canvas drawing would otherwise stay set on the renderer into the
    // next frame.
    SDL_RenderSetClipRect(renderer, nullptr);
    passTimes_.canvasSeconds = since(start);

    start = SDL_GetPerformanceCounter();
    // Reading back has to come before the present, after which SDL no longer guarantees what the
    // back buffer holds.
    if (captureNext_ || captureEvery_ || !screenFile_.empty()) {
        captureNext_ = false;
        Capture();
        if (!screenFile_.empty()) SaveScreenFile();
    }
    SDL_RenderPresent(renderer);
    passTimes_.presentSeconds = since(start);
}

void SdlRenderer::Capture() {
    SDL_Renderer* renderer = window_->Renderer();
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return;
    // A changed output size, as after a window resize, needs a new surface; if that cannot be
    // made, capture_ is null and HasCapture tells so.
    if (capture_ == nullptr || capture_->w != width || capture_->h != height) {
        if (capture_ != nullptr) SDL_FreeSurface(capture_);
        capture_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (capture_ == nullptr) return;
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, capture_->pixels, capture_->pitch) != 0) {
        Debug::LogWarning(fmt::format("SdlRenderer: cannot read the frame back: {}", SDL_GetError()));
    }
}

Vector2 SdlRenderer::CaptureSize() const {
    if (capture_ == nullptr) return {};
    return {static_cast<float>(capture_->w), static_cast<float>(capture_->h)};
}

std::optional<Color> SdlRenderer::CapturedPixel(int x, int y) const {
    if (capture_ == nullptr || x < 0 || y < 0 || x >= capture_->w || y >= capture_->h) return std::nullopt;
    // The pitch is in bytes and may exceed width times 4, so the row is found in bytes before the
    // cast to pixels.
    const auto* row = static_cast<const std::uint8_t*>(capture_->pixels) + y * capture_->pitch;
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    // The shifts follow the ARGB8888 layout that Capture asks for: 0xFF336699 gives red 51/255 =
    // 0.2, green 0.4, blue 0.6 and alpha 1.
    return Color{static_cast<float>((pixel >> 16) & 0xFFu) / 255.0f, static_cast<float>((pixel >> 8) & 0xFFu) / 255.0f,
                 static_cast<float>(pixel & 0xFFu) / 255.0f, static_cast<float>((pixel >> 24) & 0xFFu) / 255.0f};
}

bool SdlRenderer::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Debug::LogWarning(fmt::format("SdlRenderer: cannot put the text on the clipboard: {}", SDL_GetError()));
        return false;
    }
    return true;
}

bool SdlRenderer::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::LogWarning(fmt::format("SdlRenderer: cannot open {}: {}", url, SDL_GetError()));
        return false;
    }
    return true;
}

// Only notes the request, which the next Draw carries out; a second call before then replaces the
// first. A scale of 0 becomes 1 and one of 20 becomes 8.
void SdlRenderer::CaptureScreen(const std::filesystem::path& file, int scale) {
    screenFile_ = file;
    screenScale_ = std::clamp(scale, 1, 8);
}

void SdlRenderer::SaveScreenFile() {
    // Emptying the path first makes a request good for one attempt, even when writing fails; Draw
    // would otherwise capture again every frame.
    const std::filesystem::path file = std::exchange(screenFile_, {});
    if (capture_ == nullptr) {
        Debug::LogError(fmt::format("SdlRenderer: no frame to write as {}", file.string()));
        return;
    }
    SDL_Surface* picture = capture_;
    SDL_Surface* scaled = nullptr;
    if (screenScale_ > 1) {
        scaled = SDL_CreateRGBSurfaceWithFormat(0, capture_->w * screenScale_, capture_->h * screenScale_, 32,
                                                SDL_PIXELFORMAT_ARGB8888);
        // When the enlarged surface cannot be made or filled, the picture is written at its
        // captured size.
        if (scaled != nullptr && SDL_BlitScaled(capture_, nullptr, scaled, nullptr) == 0) picture = scaled;
    }
    if (IMG_SavePNG(picture, file.string().c_str()) != 0) {
        Debug::LogError(fmt::format("SdlRenderer: cannot write {}: {}", file.string(), IMG_GetError()));
    } else {
        Debug::Log(fmt::format("Screenshot written to {}", file.string()));
    }
    // The enlarged copy alone is freed; capture_ stays for later reads.
    if (scaled != nullptr) SDL_FreeSurface(scaled);
}

bool SdlRenderer::SaveCapture(const std::filesystem::path& file) const {
    if (capture_ == nullptr) {
        Debug::LogError("SdlRenderer: no frame kept to save");
        return false;
    }
    if (IMG_SavePNG(capture_, file.string().c_str()) != 0) {
        Debug::LogError(fmt::format("SdlRenderer: cannot write {}: {}", file.string(), IMG_GetError()));
        return false;
    }
    return true;
}

}  // namespace engine
