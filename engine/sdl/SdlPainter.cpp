/*
 * Draws shapes, pictures and text by converting them to logical screen pixels and queueing them on
 * the shared SdlDrawBatch. A view must be set first: the world-space methods map positions through
 * ToScreen and scale sizes by pixelsPerUnit_, then hand over to the Screen methods, which take
 * pixels directly. Textures come from the sprite and text caches. Nearly everything ends in
 * ScreenTexture, ScreenBox or ScreenLine, which skip fully transparent colours before reaching the
 * batch.
 */
#include "engine/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/SdlDrawBatch.h"
#include "engine/sdl/SdlSprites.h"
#include "engine/sdl/SdlTextCache.h"

namespace engine {

namespace {

SDL_Color PainterColor(const Color& color) {
    return {Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)};
}

}  // namespace

// Leaves the label minimum alone, so one set by an earlier SetWorldView still applies.
void SdlPainter::SetView(const Vector2& eye, float pixelsPerUnit, const Vector2& screenSize) {
    eye_ = eye;
    pixelsPerUnit_ = pixelsPerUnit;
    screenCenter_ = {screenSize.x * 0.5f, screenSize.y * 0.5f};
    referenceView_ = false;
}

void SdlPainter::SetWorldView(const Vector2& eye, float pixelsPerUnit, const Vector2& screenSize,
                              float minimumLabelPixels) {
    SetView(eye, pixelsPerUnit, screenSize);
    minimumWorldLabelPixels_ = minimumLabelPixels;
}

// The scale shares pixelsPerUnit_ with the world view, so returning to world drawing takes a full
// SetView or SetWorldView.
void SdlPainter::SetReferenceView(float scale, const Vector2& offset) {
    pixelsPerUnit_ = scale;
    referenceOffset_ = offset;
    referenceView_ = true;
}

void SdlPainter::SetClip(const PixelRect* clip) {
    // Items already queued belong to the old clip; sent later, they would be cut by the new one.
    batch_->Flush();
    if (clip == nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // The casts drop fractions: x 10.7 becomes 10 and width 20.9 becomes 20.
    const SDL_Rect rect{static_cast<int>(clip->x), static_cast<int>(clip->y), static_cast<int>(clip->width),
                        static_cast<int>(clip->height)};
    SDL_RenderSetClipRect(renderer_, &rect);
}

// World y points up and is negated, while reference y already points down. With the eye at (0, 0),
// 50 pixels per unit and an 800 by 600 screen, (1, 2) lands on (450, 200). In a reference view of
// scale 2 and offset (10, 20) it lands on (12, 24).
Vector2 SdlPainter::ToScreen(const Vector2& world) const {
    if (referenceView_) {
        return {referenceOffset_.x + world.x * pixelsPerUnit_, referenceOffset_.y + world.y * pixelsPerUnit_};
    }
    return {screenCenter_.x + (world.x - eye_.x) * pixelsPerUnit_,
            screenCenter_.y - (world.y - eye_.y) * pixelsPerUnit_};
}

void SdlPainter::Disc(const Vector2& center, float radius, const Color& color) {
    if (radius <= 0.0f || color.a <= 0.0f) return;
    const Vector2 at = ToScreen(center);
    const float r = radius * pixelsPerUnit_;
    ScreenTexture(sprites_->Disc(), {at.x - r, at.y - r, 2.0f * r, 2.0f * r}, color);
}

void SdlPainter::Ring(const Vector2& center, float radius, float thickness, const Color& color) {
    if (radius <= 0.0f || thickness <= 0.0f || color.a <= 0.0f) return;
    // The stroke straddles the radius, half inside and half outside. The sprite is chosen by
    // thickness as a share of the outer radius: radius 1 and thickness 4 give 4 / 3, capped at 1.
    const float outer = radius + thickness * 0.5f;
    const Vector2 at = ToScreen(center);
    const float r = outer * pixelsPerUnit_;
    ScreenTexture(sprites_->Ring(std::min(thickness / outer, 1.0f)), {at.x - r, at.y - r, 2.0f * r, 2.0f * r}, color);
}

void SdlPainter::Line(const Vector2& from, const Vector2& to, float width, const Color& color) {
    ScreenLine(ToScreen(from), ToScreen(to), width * pixelsPerUnit_, color);
}

void SdlPainter::Box(const Vector2& center, const Vector2& size, const Color& color) {
    const Vector2 at = ToScreen(center);
    const float width = std::abs(size.x) * pixelsPerUnit_;
    const float height = std::abs(size.y) * pixelsPerUnit_;
    ScreenBox({at.x - width * 0.5f, at.y - height * 0.5f, width, height}, color);
}

void SdlPainter::Sprite(std::string_view sprite, const Vector2& center, const Vector2& size, const Color& color) {
    const Vector2 at = ToScreen(center);
    float width = std::abs(size.x) * pixelsPerUnit_;
    float height = std::abs(size.y) * pixelsPerUnit_;
    SDL_Texture* texture = sprites_->Get(sprite, std::max(width, height));
    if (texture == nullptr) {
        ScreenBox({at.x - width * 0.5f, at.y - height * 0.5f, width, height}, color);
        return;
    }
    // Fitted: the picture keeps its proportions inside the box.
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    if (textureWidth > 0 && textureHeight > 0) {
        // The smaller ratio wins so that neither side overflows: a 64 by 64 texture in a 100 by 50
        // box scales by 0.78125 to 50 by 50, centred.
        const float scale =
            std::min(width / static_cast<float>(textureWidth), height / static_cast<float>(textureHeight));
        width = static_cast<float>(textureWidth) * scale;
        height = static_cast<float>(textureHeight) * scale;
    }
    ScreenTexture(texture, {at.x - width * 0.5f, at.y - height * 0.5f, width, height}, color);
}

void SdlPainter::Label(std::string_view text, const Vector2& center, float height, const Color& color) {
    float pixels = height * pixelsPerUnit_;
    // World labels stop shrinking at the minimum: 0.1 units at 50 pixels per unit is 5 pixels,
    // raised to 12 if that is the minimum. Reference views keep their exact size.
    if (!referenceView_) pixels = std::max(pixels, minimumWorldLabelPixels_);
    ScreenLabel(text, ToScreen(center), 0, static_cast<int>(std::lround(pixels)), color);
}

// The world height at which Label's minimum takes over: 12 pixels at 50 per unit give 0.24. Zero
// means no minimum, and also avoids dividing by a zero scale.
float SdlPainter::MinimumLabelHeight() const {
    if (referenceView_ || pixelsPerUnit_ <= 0.0f) return 0.0f;
    return minimumWorldLabelPixels_ / pixelsPerUnit_;
}

// A partial fill keeps the left part of the picture. Source and destination are cut by the same
// share, so nothing is squashed: at 0.25, a 200-texel texture on a 100-pixel rectangle shows 50
// texels over 25 pixels. The source keeps at least one texel.
void SdlPainter::ScreenTexture(SDL_Texture* texture, const PixelRect& rect, const Color& color, float fill) {
    if (texture == nullptr || color.a <= 0.0f || fill <= 0.0f) return;
    const SDL_Color tint = PainterColor(color);
    fill = std::min(fill, 1.0f);
    const SDL_FRect destination{rect.x, rect.y, rect.width * fill, rect.height};
    if (fill >= 1.0f) {
        batch_->Copy(texture, nullptr, destination, tint);
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * fill))), height};
    batch_->Copy(texture, &source, destination, tint);
}

void SdlPainter::ScreenBox(const PixelRect& rect, const Color& color) {
    if (color.a <= 0.0f) return;
    batch_->FillBox({rect.x, rect.y, rect.width, rect.height}, PainterColor(color));
}

// Stretches the picture over the rectangle, where Sprite keeps its proportions. With no name or no
// texture, a plain box in the same colour stands in, shortened by the fill.
void SdlPainter::ScreenSprite(std::string_view sprite, const PixelRect& rect, const Color& color, float fill) {
    SDL_Texture* texture = sprite.empty() ? nullptr : sprites_->Get(sprite, std::max(rect.width, rect.height));
    if (texture != nullptr) {
        ScreenTexture(texture, rect, color, fill);
    } else {
        ScreenBox({rect.x, rect.y, rect.width * std::clamp(fill, 0.0f, 1.0f), rect.height}, color);
    }
}

void SdlPainter::WorldImage(std::string_view sprite, const Vector2& center, const Vector2& size, const Color& color,
                            float fill) {
    const Vector2 at = ToScreen(center);
    const float width = std::abs(size.x) * pixelsPerUnit_;
    const float height = std::abs(size.y) * pixelsPerUnit_;
    ScreenSprite(sprite, {at.x - width * 0.5f, at.y - height * 0.5f, width, height}, color, fill);
}

void SdlPainter::ScreenLabel(std::string_view text, const Vector2& anchor, int alignment, int pixels,
                             const Color& color) {
    if (pixels <= 0 || color.a <= 0.0f) return;
    // Logged before the texture is fetched, so a label that yields no texture is still recorded.
    if (labelLog_ != nullptr) labelLog_->push_back({std::string(text), pixels, anchor});
    // On a high-density display the text is rasterised at the display's pixels, so it stays sharp.
    float scaleX = 1.0f;
    float density = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &density);
    density = std::max(density, 1.0f);
    // At density 2, a 20-pixel label is rasterised at 40, and its measured size is halved again
    // below to return to logical pixels.
    const SdlTextCache::Label label =
        texts_->Get(text, static_cast<int>(std::lround(static_cast<float>(pixels) * density)));
    if (label.texture == nullptr) return;
    const float width = static_cast<float>(label.width) / density;
    const float height = static_cast<float>(label.height) / density;
    float left = anchor.x - width * 0.5f;
    // A negative alignment puts the anchor on the left edge, a positive one on the right edge, and
    // zero in the middle.
    if (alignment < 0) left = anchor.x;
    if (alignment > 0) left = anchor.x - width;
    // Whole pixels keep the glyphs as crisp as they were rasterised.
    ScreenTexture(label.texture, {std::round(left), std::round(anchor.y - height * 0.5f), width, height}, color);
}

void SdlPainter::ScreenGlyphLabel(std::string_view text, const Vector2& anchor, int alignment, int pixels,
                                  const Color& color) {
    if (pixels <= 0 || color.a <= 0.0f) return;
    float scaleX = 1.0f;
    float density = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &density);
    density = std::max(density, 1.0f);
    const int rasterPixels = static_cast<int>(std::lround(static_cast<float>(pixels) * density));
    // The layout stays inside the text cache, and ForEachLaidGlyph below walks it, so this call
    // must come first with no other layout in between.
    const SdlTextCache::GlyphRun run = texts_->LayOutGlyphs(text, rasterPixels);
    if (run.width <= 0) return;
    const float width = static_cast<float>(run.width) / density;
    float left = anchor.x - width * 0.5f;
    if (alignment < 0) left = anchor.x;
    if (alignment > 0) left = anchor.x - width;
    // Only the run's origin is rounded. Glyph offsets keep their fractions, such as 15 / 2 = 7.5,
    // so rounding cannot make the spacing uneven.
    left = std::round(left);
    const float top = std::round(anchor.y - static_cast<float>(run.height) / density * 0.5f);
    texts_->ForEachLaidGlyph([&](const SdlTextCache::Label& glyph, int x) {
        ScreenTexture(glyph.texture,
                      {left + static_cast<float>(x) / density, top, static_cast<float>(glyph.width) / density,
                       static_cast<float>(glyph.height) / density},
                      color);
    });
}

void SdlPainter::ScreenLine(const Vector2& from, const Vector2& to, float width, const Color& color) {
    if (color.a <= 0.0f) return;
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A segment without length has no direction, and the normal below would divide by zero.
    if (length <= 0.0f) return;
    // A line thinner than a pixel is drawn a pixel wide and fainter.
    Color core = color;
    if (width < 1.0f) {
        core.a *= std::max(width, 0.0f);
        width = 1.0f;
    }
    // The solid core stops half a pixel inside each edge and a one-pixel fade follows. For width 5
    // the core reaches 2 and the fade ends at 3, so its midpoint is the true edge at 2.5. At width
    // 1 the core vanishes and the two fades meet on the centre line.
    const float half = std::max(width * 0.5f - 0.5f, 0.0f);
    const float nx = -dy / length;
    const float ny = dx / length;
    const SDL_Color solid = PainterColor(core);
    // Keeps the line's own colour at zero alpha, so the fade does not shift towards black.
    const SDL_Color clear{solid.r, solid.g, solid.b, 0};
    const float innerOffset = half;
    const float outerOffset = half + 1.0f;
    auto vertex = [&](const Vector2& at, float offset, const SDL_Color& tint) {
        return SDL_Vertex{{at.x + nx * offset, at.y + ny * offset}, tint, {0.0f, 0.0f}};
    };
    // The order matters to kLineIndices: 0 to 3 are the solid core's corners, 4 and 5 the outer
    // edge on the normal's side, 6 and 7 the opposite one.
    const SDL_Vertex vertices[8] = {
        vertex(from, innerOffset, solid),  vertex(to, innerOffset, solid),    vertex(to, -innerOffset, solid),
        vertex(from, -innerOffset, solid), vertex(from, outerOffset, clear),  vertex(to, outerOffset, clear),
        vertex(to, -outerOffset, clear),   vertex(from, -outerOffset, clear),
    };
    // The band, then the faded side on each edge.
    static constexpr int kLineIndices[18] = {0, 1, 2, 0, 2, 3, 4, 5, 1, 4, 1, 0, 3, 2, 6, 3, 6, 7};
    // No vertex lies farther from the segment than outerOffset, which is what Band requires of its
    // reach.
    batch_->Band(vertices, 8, kLineIndices, 18, {from.x, from.y}, {to.x, to.y}, outerOffset);
}

}  // namespace engine
