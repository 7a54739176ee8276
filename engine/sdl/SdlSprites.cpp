/*
 * Supplies textures for named sprites and for generated round shapes, making them on first use and
 * keeping them. Get looks a name up and, when the copy at hand is too small, estimates the cost of
 * a larger one before asking Replace for it. Replace has Decode check and read the file, uploads
 * the surface and parks the old texture in replaced_, which ReleaseReplaced must empty after
 * queued drawing has been sent. Failures are remembered in the entry, so a bad file is not read
 * again on later draws. Discs and rings come from MakeRound, which computes their pixels without a
 * file.
 */
#include "engine/sdl/SdlSprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/drawing/ImageHeader.h"

namespace engine {

namespace {

// Rounding up to a power of two keeps a slowly growing sprite from being rasterised anew at every
// size: 300 pixels give 512, 100 give 128 and then the minimum 256, and 3000 give 4096 and then
// the maximum 2048.
int SpriteRasterSize(float drawnPixels) {
    const int drawn = static_cast<int>(std::ceil(std::max(drawnPixels, 1.0f)));
    const auto rounded = static_cast<int>(std::bit_ceil(static_cast<unsigned>(drawn)));
    return std::clamp(rounded, SdlSprites::kMinimumRaster, SdlSprites::kMaximumRaster);
}

}  // namespace

SdlSprites::SdlSprites(SDL_Renderer* renderer, std::filesystem::path imagesFolder)
    : renderer_(renderer), imagesFolder_(std::move(imagesFolder)) {}

// SDL textures belong to their renderer, so this has to run while the renderer is alive.
SdlSprites::~SdlSprites() {
    ReleaseReplaced();
    for (auto& [name, entry] : sprites_) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }
    if (disc_ != nullptr) SDL_DestroyTexture(disc_);
    for (SDL_Texture* ring : rings_) {
        if (ring != nullptr) SDL_DestroyTexture(ring);
    }
}

// The built-in names are tested first, so a file called disc or ring in the images folder's root
// is not reached. The first copy is made at the minimum size even when more is wanted, since its
// measured time is what the estimate for a larger one rests on.
SDL_Texture* SdlSprites::Get(std::string_view name, float drawnPixels) {
    if (name == "disc") return Disc();
    if (name == "ring") return Ring(kBuiltInRingShare);
    auto found = sprites_.find(name);
    // The lookup works on the view itself; a string is built only for a name not met before.
    if (found == sprites_.end()) found = sprites_.emplace(std::string(name), Entry{}).first;
    Entry& entry = found->second;
    if (entry.missing) return nullptr;
    const int wanted = SpriteRasterSize(drawnPixels);
    // A PNG's entry is stored with the maximum raster size, so it passes this test at any wanted
    // size and is not decoded again.
    if (entry.texture != nullptr && (entry.rasterSize >= wanted || entry.sharpest)) return entry.texture;
    if (entry.texture == nullptr) {
        if (!Replace(found->first, entry, kMinimumRaster)) {
            entry.missing = true;
            return nullptr;
        }
        if (entry.rasterSize >= wanted) return entry.texture;
    }
    // The time of a raster is about that of reading the file plus a part that grows with the
    // pixels; a tiny raster, made once, tells the first apart.
    if (entry.parseSeconds < 0.0) {
        bool isBitmap = false;
        std::string why;
        double seconds = 0.0;
        SDL_Surface* probe = Decode(found->first, kProbeRaster, isBitmap, why, seconds);
        if (probe != nullptr) SDL_FreeSurface(probe);
        // Capped at the full raster's time, as clock noise could make the tiny one look slower and
        // turn the growing part below negative.
        entry.parseSeconds = std::min(seconds, entry.rasterSeconds);
    }
    const double scale = static_cast<double>(wanted) / static_cast<double>(entry.rasterSize);
    // The pixel count grows with the square of the width. With 0.01 s fixed and 0.02 s measured at
    // 256, a copy at 1024 is expected to take 0.01 + 0.01 * 16 = 0.17 s, and one at 2048 0.01 +
    // 0.01 * 64 = 0.65 s, which is over a budget of 0.5 s.
    const double expected = entry.parseSeconds + (entry.rasterSeconds - entry.parseSeconds) * scale * scale;
    if (expected > rasterBudgetSeconds_) {
        // Marking the entry ends the estimates for it, so the warning is logged once and not on
        // every draw.
        entry.sharpest = true;
        Debug::LogWarning(
            fmt::format("SdlSprites: the sprite \"{}\" stays at {} pixels: a copy of {} pixels would "
                        "take about {:.2f} s, over the budget of {} s a picture",
                        found->first, entry.rasterSize, wanted, expected, rasterBudgetSeconds_));
        return entry.texture;
    }
    // A sharper copy that fails keeps the one there is, and is not tried again.
    if (!Replace(found->first, entry, wanted)) entry.sharpest = true;
    return entry.texture;
}

void SdlSprites::ReleaseReplaced() {
    for (SDL_Texture* texture : replaced_) SDL_DestroyTexture(texture);
    replaced_.clear();
}

namespace {

// The processor time of this thread: a raster's cost, whatever else the machine is running
// (wall time grows with the load, and the budget would then refuse copies a quiet machine makes).
double RasterClockSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) == 0)
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
    // std::clock counts the whole process, so work on other threads can raise the figure when this
    // fallback is used.
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// SDL's own reason for the failure of the call just made, or `fallback` when it left none.
std::string SdlFailure(std::string_view fallback) {
    const char* error = SDL_GetError();
    if (error != nullptr && *error != '\0') return error;
    return std::string(fallback);
}

// Reads at most `limit` bytes and trims the result to what was there, so a shorter file gives a
// shorter string. The whole limit is allocated up front, so callers must bound it first. None
// means that the file could not be opened.
std::optional<std::string> ReadSpriteFile(const std::filesystem::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

}  // namespace

bool SdlSprites::Replace(const std::string& name, Entry& entry, int rasterSize) {
    bool isBitmap = false;
    std::string why;
    double seconds = 0.0;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = Decode(name, rasterSize, isBitmap, why, seconds)) {
        ++rasterCount_;
        // Clears what decoding may have left, so that the reason reported below is that of the
        // texture call.
        SDL_ClearError();
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (texture == nullptr) {
            why = SdlFailure(fmt::format("the renderer cannot make a texture of {}x{} pixels", surface->w, surface->h));
        }
        SDL_FreeSurface(surface);
    }
    if (texture == nullptr) {
        // Returning before the entry is touched is what leaves an existing copy and its size
        // intact.
        Debug::LogWarning(fmt::format("SdlSprites: no picture for the sprite \"{}\" in {} ({}); drawn as a box", name,
                                      imagesFolder_.string(), why));
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The old texture cannot be destroyed yet, as drawing batched earlier in the frame may hold
    // its pointer.
    if (entry.texture != nullptr) replaced_.push_back(entry.texture);
    entry.texture = texture;
    // A bitmap has no sharper version, so it is recorded at the largest size that can be wanted.
    entry.rasterSize = isBitmap ? kMaximumRaster : rasterSize;
    entry.rasterSeconds = seconds;
    return true;
}

// An SVG wins over a PNG of the same name. Both paths check the size stated in the file before
// decoding, so an oversized picture is refused before memory is taken for its pixels. The caller
// owns the returned surface.
SDL_Surface* SdlSprites::Decode(const std::string& name, int rasterSize, bool& isBitmap, std::string& why,
                                double& seconds) {
    const std::filesystem::path svg = imagesFolder_ / (name + ".svg");
    const std::filesystem::path png = imagesFolder_ / (name + ".png");
    SDL_Surface* surface = nullptr;
    std::error_code error;
    if (std::filesystem::is_regular_file(svg, error)) {
        const std::uintmax_t bytes = std::filesystem::file_size(svg, error);
        if (error || bytes > ImageHeader::kMaxSvgFileBytes) {
            why = error ? "its SVG file cannot be read"
                        : fmt::format("its SVG file is {} bytes, over the limit of {} KiB", bytes,
                                      ImageHeader::kMaxSvgFileBytes / 1024);
            return nullptr;
        }
        const std::optional<std::string> text = ReadSpriteFile(svg, static_cast<std::size_t>(bytes));
        const std::optional<ImageHeader::SvgSize> size =
            text ? ImageHeader::ReadSvgSize(*text) : std::optional<ImageHeader::SvgSize>{};
        if (!size) {
            why = text ? "its SVG file states no width and height, nor a viewBox" : "its SVG file cannot be read";
            return nullptr;
        }
        // SDL_image keeps the picture's proportions for the given width.
        const double height = std::ceil(size->height * (rasterSize / size->width));
        const std::string refusal =
            ImageHeader::SizeRefusal(static_cast<std::uint64_t>(rasterSize),
                                     height < 1e12 ? static_cast<std::uint64_t>(height) : std::uint64_t{1} << 40);
        if (!refusal.empty()) {
            why = "its raster would be " + refusal;
            return nullptr;
        }
        SDL_ClearError();
        // SDL reads straight from the string's memory, so `text` must outlive the stream.
        if (SDL_RWops* file = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()))) {
            const double started = RasterClockSeconds();
            surface = IMG_LoadSizedSVG_RW(file, rasterSize, 0);
            seconds = RasterClockSeconds() - started;
            SDL_RWclose(file);
        }
        if (surface == nullptr) why = SdlFailure("SDL_image cannot read the SVG");
    } else if (std::filesystem::is_regular_file(png, error)) {
        isBitmap = true;
        // The header is enough to learn the size; the pixels are read later, from the file itself.
        const std::optional<std::string> header = ReadSpriteFile(png, ImageHeader::kPngHeaderBytes);
        const std::optional<ImageHeader::PngSize> size =
            header ? ImageHeader::ReadPngSize(*header) : std::optional<ImageHeader::PngSize>{};
        if (!size) {
            why = header ? "its .png file holds no PNG" : "its PNG file cannot be read";
            return nullptr;
        }
        const std::string refusal = ImageHeader::SizeRefusal(size->width, size->height);
        if (!refusal.empty()) {
            why = "it is " + refusal;
            return nullptr;
        }
        SDL_ClearError();
        if (SDL_RWops* file = SDL_RWFromFile(png.string().c_str(), "rb")) {
            surface = IMG_LoadPNG_RW(file);
            SDL_RWclose(file);
        }
        if (surface == nullptr) why = SdlFailure("SDL_image cannot read the PNG");
    } else {
        why = "there is no " + name + ".svg or " + name + ".png";
    }
    return surface;
}

SDL_Texture* SdlSprites::Disc() {
    if (disc_ == nullptr) disc_ = MakeRound(0.0f);
    return disc_;
}

SDL_Texture* SdlSprites::Ring(float share) {
    // Shares are rounded to 32nds and kept between 1 and 32, so slot 0 of the array stays unused.
    // A share of 0.125 is step 4, whose hole is 1 - 4/32 = 0.875 of the radius; step 32 has no
    // hole.
    const int step = std::clamp(static_cast<int>(std::lround(share * kRingSteps)), 1, kRingSteps);
    SDL_Texture*& ring = rings_[static_cast<std::size_t>(step)];
    if (ring == nullptr) ring = MakeRound(1.0f - static_cast<float>(step) / kRingSteps);
    return ring;
}

// White with the shape in the alpha: a disc of the whole texture minus a hole of innerShare
// of its radius, both edges faded over a pixel and a half.
SDL_Texture* SdlSprites::MakeRound(float innerShare) {
    constexpr int size = kBuiltInSize;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return nullptr;
    const float center = size * 0.5f;
    const float outer = center - 0.5f;
    const float inner = outer * innerShare;
    constexpr float kRim = 1.5f;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, hence the half, which keeps the shape
            // symmetrical in an even-sized texture.
            const float dx = static_cast<float>(x) + 0.5f - center;
            const float dy = static_cast<float>(y) + 0.5f - center;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Coverage is 0.5 on the edge itself, full 0.75 pixels inside it and zero 0.75 pixels
            // outside.
            float coverage = std::clamp((outer - distance) / kRim + 0.5f, 0.0f, 1.0f);
            // Skipped for a disc, where the fade around a hole of radius 0 would dim the middle.
            if (innerShare > 0.0f) coverage *= std::clamp((distance - inner) / kRim + 0.5f, 0.0f, 1.0f);
            const auto alpha = static_cast<std::uint32_t>(std::lround(coverage * 255.0f));
            // The colour stays white even where alpha is 0, so linear filtering does not mix a
            // dark fringe into the edge.
            row[x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

}  // namespace engine
