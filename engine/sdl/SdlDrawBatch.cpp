/*
 * Gathers draws that share a texture and blend mode into runs and sends each run to SDL as one
 * geometry call on Flush. Queue picks the run, then its caller appends the vertices and indices. A
 * grid over the draw area holds the latest run to touch each cell, so a draw joins an earlier run
 * only if no later run covers its cells, and overlapping draws keep their order. Run ids keep
 * rising across flushes, which makes old cells and slots stale without clearing them. While
 * disabled, draws go straight to SDL.
 */
#include "engine/sdl/SdlDrawBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

namespace engine {

namespace {

// Two triangles over corners listed top left, top right, bottom right, bottom left. Numbers are
// relative to the item; Flush shifts them.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Must be a power of two, since size - 1 serves as the probing mask; doubling keeps it so.
constexpr std::size_t kFirstSlotCount = 1024;
// Far below the end of the id range, so a frame's runs never wrap around.
constexpr std::uint32_t kLastFreshRunId = 0xF0000000u;

// The table keeps only the low bits, so the shift folds higher bits of the texture's hash into
// them. A null texture is a valid key, used by boxes and bands.
std::size_t SlotHash(SDL_Texture* texture, SDL_BlendMode blend) {
    const std::size_t hash = std::hash<const void*>{}(texture);
    return (hash ^ (hash >> 17) ^ (static_cast<std::size_t>(blend) * 0x9E3779B9u)) * 0x85EBCA6Bu;
}

}  // namespace

void SdlDrawBatch::SetEnabled(bool on) {
    if (on == enabled_) return;
    // Queued draws go out before the switch, or direct draws made afterwards would land beneath
    // them.
    Flush();
    enabled_ = on;
}

void SdlDrawBatch::SetArea(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_) return;
    Flush();
    width_ = width;
    height_ = height;
    // Rounds up, so a partly covered last column or row still gets cells. If either side is 0 the
    // grid is empty, and Queue then merges only with the latest run.
    columns_ = (width + kCellPixels - 1) / kCellPixels;
    rows_ = (height + kCellPixels - 1) / kCellPixels;
    cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0u);
    firstRunId_ = 1;
    // Ids restart at 1, so slots holding higher ids from before would pass for current runs unless
    // zeroed.
    for (RunSlot& slot : slots_) slot.run = 0;
}

void SdlDrawBatch::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& destination,
                        const SDL_Color& color) {
    if (texture == nullptr) return;
    if (!enabled_) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyF(renderer_, texture, source, &destination);
        ++drawCalls_;
        return;
    }
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    if (source != nullptr) {
        int width = 0;
        int height = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
        if (width <= 0 || height <= 0) return;
        // The same texel edges as SDL_RenderCopyF computes from the source rectangle.
        u0 = static_cast<float>(source->x) / static_cast<float>(width);
        u1 = static_cast<float>(source->x + source->w) / static_cast<float>(width);
        v0 = static_cast<float>(source->y) / static_cast<float>(height);
        v1 = static_cast<float>(source->y + source->h) / static_cast<float>(height);
    }
    const float left = destination.x;
    const float top = destination.y;
    const float right = destination.x + destination.w;
    const float bottom = destination.y + destination.h;
    Shape shape;
    // A negative width or height swaps the edges; the bounds are sorted here while the vertices
    // keep the given order.
    shape.minX = std::min(left, right);
    shape.maxX = std::max(left, right);
    shape.minY = std::min(top, bottom);
    shape.maxY = std::max(top, bottom);
    if (!Queue(texture, shape, 4, 6)) return;
    vertices_.push_back({{left, top}, color, {u0, v0}});
    vertices_.push_back({{right, top}, color, {u1, v0}});
    vertices_.push_back({{right, bottom}, color, {u1, v1}});
    vertices_.push_back({{left, bottom}, color, {u0, v1}});
    indices_.insert(indices_.end(), std::begin(kQuadIndices), std::end(kQuadIndices));
}

void SdlDrawBatch::FillBox(const SDL_FRect& box, const SDL_Color& color) {
    if (!enabled_) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &box);
        ++drawCalls_;
        return;
    }
    if (box.w <= 0.0f || box.h <= 0.0f) return;
    const float right = box.x + box.w;
    const float bottom = box.y + box.h;
    Shape shape;
    shape.minX = box.x;
    shape.minY = box.y;
    shape.maxX = right;
    shape.maxY = bottom;
    if (!Queue(nullptr, shape, 4, 6)) return;
    // Untextured geometry ignores texture coordinates, so zeros will do.
    vertices_.push_back({{box.x, box.y}, color, {0.0f, 0.0f}});
    vertices_.push_back({{right, box.y}, color, {0.0f, 0.0f}});
    vertices_.push_back({{right, bottom}, color, {0.0f, 0.0f}});
    vertices_.push_back({{box.x, bottom}, color, {0.0f, 0.0f}});
    indices_.insert(indices_.end(), std::begin(kQuadIndices), std::end(kQuadIndices));
}

// Takes ready-made geometry whose indices count from its own first vertex. All of it must lie
// within reach of the segment from..to, because only the cells near that segment are checked and
// marked; anything farther out could be drawn in the wrong order.
void SdlDrawBatch::Band(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                        const SDL_FPoint& from, const SDL_FPoint& to, float reach) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    if (!enabled_) {
        SDL_RenderGeometry(renderer_, nullptr, vertices, vertexCount, indices, indexCount);
        ++drawCalls_;
        return;
    }
    Shape shape;
    shape.minX = std::min(from.x, to.x) - reach;
    shape.maxX = std::max(from.x, to.x) + reach;
    shape.minY = std::min(from.y, to.y) - reach;
    shape.maxY = std::max(from.y, to.y) + reach;
    shape.band = true;
    shape.from = from;
    shape.to = to;
    shape.reach = reach;
    if (!Queue(nullptr, shape, vertexCount, indexCount)) return;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
}

void SdlDrawBatch::Flush() {
    for (const Run& run : runs_) {
        const std::size_t firstVertex = sendVertices_.size();
        const std::size_t firstIndex = sendIndices_.size();
        // Items of a run are linked by index in the order they were queued, since other runs'
        // items may lie between them in items_.
        for (int at = run.firstItem; at >= 0; at = items_[static_cast<std::size_t>(at)].next) {
            const Item& item = items_[static_cast<std::size_t>(at)];
            const int base = static_cast<int>(sendVertices_.size() - firstVertex);
            const auto vertex = vertices_.begin() + item.firstVertex;
            sendVertices_.insert(sendVertices_.end(), vertex, vertex + item.vertexCount);
            for (int i = item.firstIndex; i < item.firstIndex + item.indexCount; ++i) {
                // Shifts item-relative indices to run-relative ones: the second quad of a run has
                // base 4, so 0 1 2 0 2 3 becomes 4 5 6 4 6 7.
                sendIndices_.push_back(indices_[static_cast<std::size_t>(i)] + base);
            }
        }
        if (run.texture != nullptr) {
            // The vertices carry the tint.
            SDL_SetTextureColorMod(run.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(run.texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, run.blend);
        }
        // The pointers are taken after the whole run is appended, as growing the vectors may move
        // their data.
        SDL_RenderGeometry(renderer_, run.texture, sendVertices_.data() + firstVertex, run.vertexCount,
                           sendIndices_.data() + firstIndex, run.indexCount);
        ++drawCalls_;
    }
    // Moves past every id just used, so all marks in cells_ and slots_ now count as old. After ids
    // 1 to 3, the next flush's runs start at 4.
    firstRunId_ += static_cast<std::uint32_t>(runs_.size());
    if (firstRunId_ > kLastFreshRunId) {
        std::fill(cells_.begin(), cells_.end(), 0u);
        for (RunSlot& slot : slots_) slot.run = 0;
        firstRunId_ = 1;
    }
    slotsUsed_ = 0;
    runs_.clear();
    items_.clear();
    vertices_.clear();
    indices_.clear();
    sendVertices_.clear();
    sendIndices_.clear();
}

// Assigns the item to a run and records where its geometry will start. On true the caller must at
// once append exactly vertexCount vertices and indexCount indices; on false the item lies wholly
// outside the area and nothing may be appended.
bool SdlDrawBatch::Queue(SDL_Texture* texture, const Shape& shape, int vertexCount, int indexCount) {
    const bool gridded = !cells_.empty();
    if (gridded && (shape.maxX < 0.0f || shape.maxY < 0.0f || shape.minX > static_cast<float>(width_) ||
                    shape.minY > static_cast<float>(height_))) {
        return false;
    }
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (texture != nullptr) {
        SDL_GetTextureBlendMode(texture, &blend);
    } else {
        SDL_GetRenderDrawBlendMode(renderer_, &blend);
    }
    // The latest run that drew where this item draws; without a grid, the latest run of all.
    std::uint32_t barrier = gridded ? 0u : firstRunId_ + static_cast<std::uint32_t>(runs_.size()) - 1u;
    ForEachCell(shape, [&barrier](std::uint32_t& cell) { barrier = std::max(barrier, cell); });
    std::uint32_t* latest = FindSlotRun(texture, blend);
    std::uint32_t runId = *latest;
    // Joining an older run means being drawn before all later ones. Say run 1 uses texture A and
    // run 2 texture B: another A draw joins run 1 where its cells hold at most 1, but a cell
    // holding 2 forces run 3. A fresh slot holds 0, which also leads here.
    if (runId < firstRunId_ || runId < barrier) {
        runId = firstRunId_ + static_cast<std::uint32_t>(runs_.size());
        runs_.push_back(Run{texture, blend, -1, -1, 0, 0});
        *latest = runId;
    }
    // Marks never go down, because the chosen id is at least the highest one found in these cells.
    ForEachCell(shape, [runId](std::uint32_t& cell) { cell = runId; });
    Run& run = runs_[runId - firstRunId_];
    const int at = static_cast<int>(items_.size());
    items_.push_back(
        Item{static_cast<int>(vertices_.size()), vertexCount, static_cast<int>(indices_.size()), indexCount, -1});
    if (run.lastItem >= 0) {
        items_[static_cast<std::size_t>(run.lastItem)].next = at;
    } else {
        run.firstItem = at;
    }
    run.lastItem = at;
    run.vertexCount += vertexCount;
    run.indexCount += indexCount;
    return true;
}

// Every cell the shape may touch, with a pixel to spare: a box's cells, or for a band the
// cells of each row that lie within reach of the part of its segment near that row.
template <class Visit>
void SdlDrawBatch::ForEachCell(const Shape& shape, Visit&& visit) {
    if (cells_.empty()) return;
    constexpr float kCell = static_cast<float>(kCellPixels);
    const auto cellOf = [](float pixel, int count) {
        // Positions beyond the area fall into the edge cells. At worst that reports an overlap
        // that isn't there and costs an extra run.
        return std::clamp(static_cast<int>(std::floor(pixel / kCell)), 0, count - 1);
    };
    const int firstRow = cellOf(shape.minY - 1.0f, rows_);
    const int lastRow = cellOf(shape.maxY + 1.0f, rows_);
    for (int row = firstRow; row <= lastRow; ++row) {
        float left = shape.minX - 1.0f;
        float right = shape.maxX + 1.0f;
        if (shape.band) {
            // Clips the segment to this row, widened by reach and a pixel. If cells were 50
            // pixels, a band from (0,0) to (100,100) with reach 4 would have near 5: row 0 spans y
            // -5 to 55, so t runs 0 to 0.55, x 0 to 55, and the widened -5 to 60 touches columns 0
            // and 1.
            const float near = shape.reach + 1.0f;
            const float top = static_cast<float>(row) * kCell - near;
            const float bottom = static_cast<float>(row + 1) * kCell + near;
            const float dy = shape.to.y - shape.from.y;
            float t0 = 0.0f;
            float t1 = 1.0f;
            // A nearly level segment would divide by almost zero; it is instead taken at full
            // length if its height falls within the widened row.
            if (std::abs(dy) > 1e-6f) {
                const float ta = (top - shape.from.y) / dy;
                const float tb = (bottom - shape.from.y) / dy;
                t0 = std::max(0.0f, std::min(ta, tb));
                t1 = std::min(1.0f, std::max(ta, tb));
                if (t0 > t1) continue;
            } else if (shape.from.y < top || shape.from.y > bottom) {
                continue;
            }
            const float dx = shape.to.x - shape.from.x;
            const float xa = shape.from.x + dx * t0;
            const float xb = shape.from.x + dx * t1;
            left = std::min(xa, xb) - near;
            right = std::max(xa, xb) + near;
        }
        const int firstColumn = cellOf(left, columns_);
        const int lastColumn = cellOf(right, columns_);
        std::uint32_t* cells = cells_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
        for (int column = firstColumn; column <= lastColumn; ++column) visit(cells[column]);
    }
}

// Open addressing over slots that go stale together when a flush ends (their run ids fall
// below firstRunId_), so the table is never cleared.
std::uint32_t* SdlDrawBatch::FindSlotRun(SDL_Texture* texture, SDL_BlendMode blend) {
    // Keeps the table at most half full, so probing always reaches a stale slot and ends. It also
    // makes the first allocation, when the table is empty.
    if ((slotsUsed_ + 1) * 2 > slots_.size()) GrowSlots();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = SlotHash(texture, blend) & mask;; at = (at + 1) & mask) {
        RunSlot& slot = slots_[at];
        if (slot.run < firstRunId_) {
            slot.texture = texture;
            slot.blend = blend;
            // Zero is below any current id, so Queue sees no run yet. It must store the new id
            // through the returned pointer before the next lookup, or the slot would still count
            // as free.
            slot.run = 0;
            ++slotsUsed_;
            return &slot.run;
        }
        if (slot.texture == texture && slot.blend == blend) return &slot.run;
    }
}

void SdlDrawBatch::GrowSlots() {
    std::vector<RunSlot> old = std::move(slots_);
    slots_.assign(std::max(kFirstSlotCount, old.size() * 2), RunSlot{});
    slotsUsed_ = 0;
    const std::size_t mask = slots_.size() - 1;
    for (const RunSlot& entry : old) {
        // Only slots of the current batch move over; stale ones are dropped, and the rest are
        // probed again because the larger mask changes their places.
        if (entry.run < firstRunId_) continue;
        std::size_t at = SlotHash(entry.texture, entry.blend) & mask;
        while (slots_[at].run >= firstRunId_) at = (at + 1) & mask;
        slots_[at] = entry;
        ++slotsUsed_;
    }
}

}  // namespace engine
