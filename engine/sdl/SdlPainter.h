#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/drawing/DrawList.h"
#include "engine/drawing/IFramePainter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlDrawBatch;
class SdlSprites;
class SdlTextCache;

// Paints on an SDL renderer. The IPainter side takes the units of the view set last: world
// units (a camera's eye and pixels per unit, y up) or reference pixels (a canvas's scale and
// letterbox offset, y down); the Screen* side takes window pixels.
// Round shapes are the tinted disc and ring textures; lines are two triangles with a faded
// pixel on each side. A ring's radius is the middle of its band. Everything goes through the
// batch, which the owner flushes when a pass ends; a change of clip flushes it first.
class SdlPainter : public IFramePainter {
public:
    SdlPainter(SDL_Renderer* renderer, SdlDrawBatch& batch, SdlSprites& sprites, SdlTextCache& texts)
        : renderer_(renderer), batch_(&batch), sprites_(&sprites), texts_(&texts) {}

    void SetView(const Vector2& eye, float pixelsPerUnit, const Vector2& screenSize);
    // World labels are drawn at least this many window pixels tall.
    void SetMinimumWorldLabelPixels(float pixels) { minimumWorldLabelPixels_ = pixels; }
    void SetWorldView(const Vector2& eye, float pixelsPerUnit, const Vector2& screenSize,
                      float minimumLabelPixels) override;
    // Reference pixels: window = offset + reference * scale.
    void SetReferenceView(float scale, const Vector2& offset) override;
    void SetClip(const PixelRect* clip) override;
    Vector2 ToScreen(const Vector2& world) const;
    float PixelsPerUnit() const override { return pixelsPerUnit_; }

    void Disc(const Vector2& center, float radius, const Color& color) override;
    void Ring(const Vector2& center, float radius, float thickness, const Color& color) override;
    void Line(const Vector2& from, const Vector2& to, float width, const Color& color) override;
    void Box(const Vector2& center, const Vector2& size, const Color& color) override;
    void Sprite(std::string_view sprite, const Vector2& center, const Vector2& size, const Color& color) override;
    void Label(std::string_view text, const Vector2& center, float height, const Color& color) override;
    float MinimumLabelHeight() const override;

    // A texture stretched over `rect`, of which the share `fill` (0..1) from the left shows.
    void ScreenTexture(SDL_Texture* texture, const PixelRect& rect, const Color& color, float fill = 1.0f);
    void ScreenBox(const PixelRect& rect, const Color& color);
    // A sprite stretched over `rect`, or a box in its colour when it has no picture.
    void ScreenSprite(std::string_view sprite, const PixelRect& rect, const Color& color, float fill = 1.0f) override;
    // A sprite stretched over a box of `size` world units centred on `center`.
    void WorldImage(std::string_view sprite, const Vector2& center, const Vector2& size, const Color& color,
                    float fill) override;
    // Text at `pixels` font size; anchor.x is its left, centre or right edge for alignment
    // -1, 0 or 1, anchor.y its vertical centre.
    void ScreenLabel(std::string_view text, const Vector2& anchor, int alignment, int pixels,
                     const Color& color) override;
    void ScreenLine(const Vector2& from, const Vector2& to, float width, const Color& color) override;
    void ScreenGlyphLabel(std::string_view text, const Vector2& anchor, int alignment, int pixels,
                          const Color& color) override;

    // Every label drawn while a log is set, in window pixels: for tests that measure text.
    struct DrawnLabel {
        std::string text;
        int pixels = 0;
        Vector2 anchor;
    };
    void SetLabelLog(std::vector<DrawnLabel>* log) { labelLog_ = log; }

private:
    SDL_Renderer* renderer_;
    SdlDrawBatch* batch_;
    SdlSprites* sprites_;
    SdlTextCache* texts_;
    Vector2 eye_{};
    Vector2 screenCenter_{};
    float pixelsPerUnit_ = 1.0f;
    bool referenceView_ = false;
    Vector2 referenceOffset_{};
    float minimumWorldLabelPixels_ = 0.0f;
    std::vector<DrawnLabel>* labelLog_ = nullptr;
};

}  // namespace engine
