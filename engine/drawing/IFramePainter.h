#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/drawing/DrawList.h"
#include "engine/drawing/IPainter.h"

namespace engine {

// What a backend paints a draw list with: the shapes of IPainter in the units of the view set
// last, and the views, clips and window-pixel shapes the list also holds (see DrawOp).
class IFramePainter : public IPainter {
public:
    virtual void SetWorldView(const Vector2& eye, float pixelsPerUnit, const Vector2& screenSize,
                              float minimumLabelPixels) = 0;
    virtual void SetReferenceView(float scale, const Vector2& offset) = 0;
    // None: the whole window.
    virtual void SetClip(const PixelRect* clip) = 0;
    virtual void WorldImage(std::string_view sprite, const Vector2& center, const Vector2& size, const Color& color,
                            float fill) = 0;
    virtual void ScreenSprite(std::string_view sprite, const PixelRect& rect, const Color& color, float fill) = 0;
    virtual void ScreenLine(const Vector2& from, const Vector2& to, float width, const Color& color) = 0;
    virtual void ScreenLabel(std::string_view text, const Vector2& anchor, int alignment, int pixels,
                             const Color& color) = 0;
    // A label drawn from kept glyphs; a backend without them draws it as a label.
    virtual void ScreenGlyphLabel(std::string_view text, const Vector2& anchor, int alignment, int pixels,
                                  const Color& color) {
        ScreenLabel(text, anchor, alignment, pixels, color);
    }
};

// Paints the commands [begin, end) of `list`, in order.
void PlayDrawList(const DrawList& list, std::size_t begin, std::size_t end, IFramePainter& painter);

}  // namespace engine
