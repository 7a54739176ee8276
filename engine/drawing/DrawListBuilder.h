#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class DrawList;
class Engine;
class IWorldDrawing;
class Object;

// The part of the world the camera shows, in world units, widened by a margin that covers the
// faded rims of shapes: what lies wholly outside it is left out of the frame.
struct WorldCull {
    Vector2 min{};
    Vector2 max{};
    float margin = 0.0f;

    bool ShowsBox(const Vector2& center, float halfWidth, float halfHeight) const {
        return center.x + halfWidth + margin >= min.x && center.x - halfWidth - margin <= max.x &&
               center.y + halfHeight + margin >= min.y && center.y - halfHeight - margin <= max.y;
    }
    bool ShowsSegment(const Vector2& from, const Vector2& to, float width) const;
    // A label of UTF-8 text centred on `center`, each of its lines `height` tall: no glyph of
    // the game's font is wider than its height, and a character takes at least one byte.
    bool ShowsLabel(const Vector2& center, float height, std::string_view text) const;
};

// Records a frame of the scene's generic components into a DrawList, for a window of a given
// size:
// - the world through the main camera (none: only the background): line renderers, images
//   (a box of the object's scale), texts (FontSize/100 world units tall, times the scale)
//   and components that paint themselves (IWorldDrawing), ordered by their DrawLayer and
//   otherwise in hierarchy order; subtrees that hold a Canvas are left to the canvas pass;
//   shapes wholly outside the camera's view are left out, and an object whose LevelOfDetail
//   shows smaller than its limit is one plain disc instead of its subtree;
// - then every canvas, by sorting order (ties: the older first): images filling their
//   rectangles, texts in them, lines from their centres and components that paint themselves
//   (ICanvasDrawing, in reference pixels), the reference screen scaled uniformly and
//   letterboxed into the window as Canvas::ScreenToReference hit-tests it, group alphas applied.
//   A letterboxed canvas is clipped to the reference screen, one that fills the window is not.
// A backend plays the world commands before the canvas pass is recorded, so each pass can be
// timed on its own. Storage is kept across frames: a steady scene records without allocating.
class DrawListBuilder {
public:
    // Gathers the scene and starts `list` afresh; `list` must outlive the passes below.
    void Begin(const Engine& engine, const Vector2& screen, DrawList& list);
    void AddWorld();
    void AddCanvases();
    // The whole frame.
    void Build(const Engine& engine, const Vector2& screen, DrawList& list);

private:
    enum class ItemKind : std::uint8_t { Line, Image, Text, Drawing, Plain };
    struct WorldItem {
        int order = 0;
        std::uint32_t sequence = 0;
        ItemKind kind = ItemKind::Line;
        const Component* component = nullptr;
        const IWorldDrawing* drawing = nullptr;
    };

    void CollectWorld(const Object& object, int order);
    void AddWorldItem(const WorldItem& item);
    void AddCanvas(const Canvas& canvas);
    void AddCanvasObject(const Object& object, const Object& canvasRoot, float alpha, float scale,
                         const Vector2& offset);

    DrawList* list_ = nullptr;
    Vector2 screen_{};
    std::vector<const Object*> roots_;
    std::vector<const Canvas*> canvases_;
    std::vector<WorldItem> items_;
    const Camera* camera_ = nullptr;
    float pixelsPerUnit_ = 1.0f;
    float minimumLabelPixels_ = 0.0f;
    WorldCull cull_;
    // The clip of the canvas recorded last: -1 none yet, 0 the reference screen, 1 the window.
    int canvasClipKind_ = -1;
};

}  // namespace engine
