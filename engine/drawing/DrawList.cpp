/*
 * Keeps one frame's drawing as flat commands plus one shared string, and replays a range of them
 * on a painter. Add stores a command and appends its text to that string, so a command holds
 * offsets rather than pointers and stays right when the string grows. PlayDrawList turns each
 * command back into a painter call in recorded order, which matters because views and clips govern
 * the shapes that follow them.
 */
#include "engine/drawing/DrawList.h"

#include <algorithm>

#include "engine/drawing/IFramePainter.h"

namespace engine {

void DrawList::Clear() {
    commands_.clear();
    text_.clear();
    canvasStart_ = 0;
    background = Color::Black();
    worldItems = 0;
}

void DrawList::Add(const DrawCommand& command, std::string_view text) {
    DrawCommand& added = commands_.emplace_back(command);
    // The start is taken before the append, so it is the old end of the string: with "ab" stored,
    // adding "cde" gives start 2 and length 3.
    added.textStart = static_cast<std::uint32_t>(text_.size());
    added.textLength = static_cast<std::uint32_t>(text.size());
    text_.append(text);
}

void PlayDrawList(const DrawList& list, std::size_t begin, std::size_t end, IFramePainter& painter) {
    const std::vector<DrawCommand>& commands = list.Commands();
    // An end beyond the list is cut to its size; a begin at or past the end plays nothing.
    end = std::min(end, commands.size());
    for (std::size_t index = begin; index < end; ++index) {
        const DrawCommand& c = commands[index];
        switch (c.op) {
            case DrawOp::WorldView: painter.SetWorldView(c.point, c.value, c.size, c.value2); break;
            case DrawOp::ReferenceView: painter.SetReferenceView(c.value, c.point); break;
            case DrawOp::Clip: painter.SetClip(&c.rect); break;
            case DrawOp::NoClip: painter.SetClip(nullptr); break;
            case DrawOp::Disc: painter.Disc(c.point, c.value, c.color); break;
            case DrawOp::Ring: painter.Ring(c.point, c.value, c.value2, c.color); break;
            case DrawOp::Line: painter.Line(c.point, c.size, c.value, c.color); break;
            case DrawOp::Box: painter.Box(c.point, c.size, c.color); break;
            case DrawOp::Sprite: painter.Sprite(list.Text(c), c.point, c.size, c.color); break;
            case DrawOp::Label: painter.Label(list.Text(c), c.point, c.value, c.color); break;
            case DrawOp::WorldImage: painter.WorldImage(list.Text(c), c.point, c.size, c.color, c.value); break;
            case DrawOp::ScreenSprite: painter.ScreenSprite(list.Text(c), c.rect, c.color, c.value); break;
            case DrawOp::ScreenLine: painter.ScreenLine(c.point, c.size, c.value, c.color); break;
            case DrawOp::ScreenLabel: painter.ScreenLabel(list.Text(c), c.point, c.alignment, c.pixels, c.color); break;
            case DrawOp::ScreenGlyphs:
                painter.ScreenGlyphLabel(list.Text(c), c.point, c.alignment, c.pixels, c.color);
                break;
        }
    }
}

}  // namespace engine
