/*
 * Turns sprite names into SDL textures, loading pictures at first use and drawing the built-in
 * disc and ring pixel by pixel. Get looks a name up in sprites_ and calls Load when the kept
 * texture is too small for the width asked. The old texture then waits in replaced_ until
 * ReleaseReplaced, which has to run after the frame's queued drawing is sent. The textures stay
 * owned here, so callers must not destroy them.
 */
#include "engine/sdl/SdlSprites.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Rounds up to a power of two, so a slowly growing sprite is reloaded only a few times: 300 pixels
// give 512, 40 give 64 and then the minimum 256, 5000 give 8192 and then the maximum 2048.
int SpriteRasterSize(float drawnPixels) {
    const int drawn = static_cast<int>(std::ceil(std::max(drawnPixels, 1.0f)));
    const auto rounded = static_cast<int>(std::bit_ceil(static_cast<unsigned>(drawn)));
    return std::clamp(rounded, SdlSprites::kMinimumRaster, SdlSprites::kMaximumRaster);
}

}  // namespace

SdlSprites::SdlSprites(SDL_Renderer* renderer, std::filesystem::path imagesFolder)
    : renderer_(renderer), imagesFolder_(std::move(imagesFolder)) {}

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

SDL_Texture* SdlSprites::Get(std::string_view name, float drawnPixels) {
    if (name == "disc") return Disc();
    if (name == "ring") return Ring(kBuiltInRingShare);
    auto found = sprites_.find(name);
    if (found == sprites_.end()) found = sprites_.emplace(std::string(name), Entry{}).first;
    Entry& entry = found->second;
    // A name that failed its first load is not looked for on disk again.
    if (entry.missing) return nullptr;
    const int wanted = SpriteRasterSize(drawnPixels);
    if (entry.texture != nullptr && entry.rasterSize >= wanted) return entry.texture;
    bool isBitmap = false;
    SDL_Texture* texture = Load(found->first, wanted, isBitmap);
    if (texture == nullptr) {
        // A sharper copy that fails keeps the one there is.
        if (entry.texture == nullptr) entry.missing = true;
        return entry.texture;
    }
    if (entry.texture != nullptr) replaced_.push_back(entry.texture);
    entry.texture = texture;
    // A bitmap counts as the largest raster, which no wanted size exceeds, so it is not read
    // again.
    entry.rasterSize = isBitmap ? kMaximumRaster : wanted;
    return texture;
}

void SdlSprites::ReleaseReplaced() {
    for (SDL_Texture* texture : replaced_) SDL_DestroyTexture(texture);
    replaced_.clear();
}

SDL_Texture* SdlSprites::Load(const std::string& name, int rasterSize, bool& isBitmap) {
    const std::filesystem::path svg = imagesFolder_ / (name + ".svg");
    const std::filesystem::path png = imagesFolder_ / (name + ".png");
    SDL_Surface* surface = nullptr;
    std::error_code error;
    // The PNG is considered only when no SVG exists; an SVG that fails to load does not fall back
    // to it.
    if (std::filesystem::exists(svg, error)) {
        if (SDL_RWops* file = SDL_RWFromFile(svg.string().c_str(), "rb")) {
            // Height 0 keeps the picture's own proportions. The loader leaves the stream open,
            // hence the close below.
            surface = IMG_LoadSizedSVG_RW(file, rasterSize, 0);
            SDL_RWclose(file);
        }
    } else if (std::filesystem::exists(png, error)) {
        surface = IMG_Load(png.string().c_str());
        isBitmap = true;
    }
    if (surface == nullptr) {
        Debug::LogWarning(fmt::format("SdlSprites: no picture for the sprite \"{}\" in {} ({}); drawn as a box", name,
                                      imagesFolder_.string(), IMG_GetError()));
        return nullptr;
    }
    ++rasterCount_;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

SDL_Texture* SdlSprites::Disc() {
    if (disc_ == nullptr) disc_ = MakeRound(0.0f);
    return disc_;
}

SDL_Texture* SdlSprites::Ring(float share) {
    // A share of 0.125 gives step 4 and an inner share of 0.875. The clamp leaves slot 0 unused.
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
            const float dx = static_cast<float>(x) + 0.5f - center;
            const float dy = static_cast<float>(y) + 0.5f - center;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // Coverage falls from 1 to 0 across 1.5 pixels centred on the edge: with outer at
            // 127.5, a pixel centre at that distance gets 0.5, hence alpha 128.
            float coverage = std::clamp((outer - distance) / kRim + 0.5f, 0.0f, 1.0f);
            // Without the test a plain disc would be dimmed in the middle: its four central
            // pixels, 0.71 from the centre, would drop to about 0.97.
            if (innerShare > 0.0f) coverage *= std::clamp((distance - inner) / kRim + 0.5f, 0.0f, 1.0f);
            const auto alpha = static_cast<std::uint32_t>(std::lround(coverage * 255.0f));
            // Clear pixels stay white too, or linear filtering would pull dark colour into the
            // rim.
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
