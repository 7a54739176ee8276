#pragma once

#include <SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Hands a pass's drawing to SDL in few calls. On, every item (a texture stretched over a
// rectangle, a filled box, a line's triangles) is kept in vertex arrays and the pass is sent
// at Flush with one SDL_RenderGeometry per run of items that share a texture and blend mode.
// An item joins the latest run of its texture unless an item already queued in a later run
// overlaps it (a grid of 4-pixel cells remembers the latest run that touched each cell), so
// the picture is the same as drawing the items one by one in order: only items that cover
// different pixels change places. Items wholly outside the drawing area are dropped. Off,
// each item goes to SDL as it comes, with the texture's own tint.
// The storage is kept across frames: a steady scene draws without allocating.
class SdlDrawBatch {
public:
    static constexpr int kCellPixels = 4;

    explicit SdlDrawBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    // The area drawn on, in the renderer's logical pixels.
    void SetArea(int width, int height);

    // `source` in texels (none: the whole texture), as SDL_RenderCopyF takes it.
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& destination, const SDL_Color& color);
    void FillBox(const SDL_FRect& box, const SDL_Color& color);
    // Untextured triangles along the segment from -> to, none of them farther than `reach`
    // from it.
    void Band(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount, const SDL_FPoint& from,
              const SDL_FPoint& to, float reach);
    // Sends what is queued.
    void Flush();

    // SDL draw calls made since the count was last reset.
    int DrawCalls() const { return drawCalls_; }
    void ResetDrawCalls() { drawCalls_ = 0; }

private:
    struct Shape {
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
        // A band: cells near the segment only, not its whole box.
        bool band = false;
        SDL_FPoint from{};
        SDL_FPoint to{};
        float reach = 0.0f;
    };
    struct Item {
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
        int next = -1;
    };
    struct Run {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        int firstItem = -1;
        int lastItem = -1;
        int vertexCount = 0;
        int indexCount = 0;
    };
    // The latest run of a texture and blend mode in this flush.
    struct RunSlot {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        std::uint32_t run = 0;
    };

    // Starts an item of `vertexCount` vertices and `indexCount` indices (relative to its first
    // vertex) in the run it may join; false when it is out of sight.
    bool Queue(SDL_Texture* texture, const Shape& shape, int vertexCount, int indexCount);
    template <class Visit>
    void ForEachCell(const Shape& shape, Visit&& visit);
    std::uint32_t* FindSlotRun(SDL_Texture* texture, SDL_BlendMode blend);
    void GrowSlots();

    SDL_Renderer* renderer_;
    bool enabled_ = true;
    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    // The latest run id that drew in each cell; ids grow across flushes, so the ids of
    // earlier flushes never hold an item back.
    std::vector<std::uint32_t> cells_;
    std::vector<RunSlot> slots_;
    std::size_t slotsUsed_ = 0;
    std::uint32_t firstRunId_ = 1;
    std::vector<Run> runs_;
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> sendVertices_;
    std::vector<int> sendIndices_;
    int drawCalls_ = 0;
};

}  // namespace engine
