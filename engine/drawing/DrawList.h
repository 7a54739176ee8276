#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

// A rectangle in window pixels.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// What a draw command does; the fields of DrawCommand it reads are named beside each.
enum class DrawOp : std::uint8_t {
    // The world through a camera: point = its eye, size = the window, value = pixels per unit,
    // value2 = the smallest height of a label in window pixels. Until the next view, the shapes
    // below are in world units (y up).
    WorldView,
    // The reference screen: value = scale, point = the letterbox offset (window = offset +
    // reference * scale). Until the next view, the shapes below are in reference pixels (y down).
    ReferenceView,
    // Only rect (whole window pixels) is drawn on until the next clip.
    Clip,
    // The whole window is drawn on.
    NoClip,
    // The shapes of IPainter, in the view's units.
    Disc,    // point = centre, value = radius
    Ring,    // point = centre, value = radius (the band's middle), value2 = thickness
    Line,    // point = from, size = to, value = width
    Box,     // point = centre, size
    Sprite,  // text = sprite, point = centre, size (fitted in it)
    Label,   // text, point = centre, value = height
    // A sprite stretched over a box of world units: text = sprite, point = centre, size,
    // value = the share shown from the left (0..1).
    WorldImage,
    // In window pixels.
    ScreenSprite,  // text = sprite (none or missing: a box), rect, value = fill share
    ScreenLine,    // point = from, size = to, value = width
    ScreenLabel,   // text, point = anchor, alignment (-1 left, 0 centre, 1 right), pixels
    ScreenGlyphs,  // as ScreenLabel, drawn glyph by glyph (Text::DrawnFromGlyphs)
};

struct DrawCommand {
    DrawOp op = DrawOp::NoClip;
    std::int8_t alignment = 0;
    int pixels = 0;
    // The instance id of the object whose component asked for it (0: the frame itself).
    std::uint64_t object = 0;
    Color color;
    Vector2 point;
    Vector2 size;
    float value = 0.0f;
    float value2 = 0.0f;
    PixelRect rect;
    std::uint32_t textStart = 0;
    std::uint32_t textLength = 0;
};

// One frame's drawing, in the order it is drawn: the world pass (its drawings by layer), then
// the canvas pass. The storage is kept when the list is cleared, so a steady scene records its
// frames without allocating. Texts are copied into the list: it stays readable after the frame.
class DrawList {
public:
    void Clear();

    void Add(const DrawCommand& command, std::string_view text = {});
    // Where the canvas pass starts: the commands from here on draw the canvases.
    void MarkCanvasPass() { canvasStart_ = commands_.size(); }

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    std::size_t Size() const { return commands_.size(); }
    std::size_t CanvasStart() const { return canvasStart_; }
    std::string_view Text(const DrawCommand& command) const {
        return std::string_view(text_).substr(command.textStart, command.textLength);
    }

    // The colour the frame is cleared to.
    Color background = Color::Black();
    // How many components the world pass drew.
    std::size_t worldItems = 0;

private:
    std::vector<DrawCommand> commands_;
    std::string text_;
    std::size_t canvasStart_ = 0;
};

}  // namespace engine
