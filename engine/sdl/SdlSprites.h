#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// The renderer's pictures: sprites named as Image names them ("Node/Body" is
// <images>/Node/Body.svg, else <images>/Node/Body.png), read by SDL_image and kept, and the
// built-in "disc" and "ring", white and anti-aliased, which tint to any colour. An SVG is
// rasterised at 256 pixels or, when drawn larger, at the next power of two of its drawn size (up
// to 2048), so it stays sharp at its largest use; a PNG is read once, at its own size, however
// large it is drawn. A sprite that cannot be read is logged once and reads as none.
//
// A picture's size is read from its file before it is decoded, and one over the limits of
// ImageHeader is refused with a warning (a .png file must hold a PNG). An SVG is rasterised
// first at 256 pixels, timed, and a sharper copy is made only while the time it is expected to
// take (that of a tiny raster, plus the rest scaled by the pixels) stays within the raster
// budget; past it the sprite keeps the copy it has.
// A texture replaced by a sharper copy stays until ReleaseReplaced, as drawing queued earlier
// in the frame may still use it.
class SdlSprites {
public:
    static constexpr int kBuiltInSize = 256;
    static constexpr int kMinimumRaster = 256;
    static constexpr int kMaximumRaster = 2048;
    // The built-in "ring" is this thick, as a share of its outer radius.
    static constexpr float kBuiltInRingShare = 0.125f;
    // The longest a sharper copy of an SVG may be expected to take, in seconds.
    static constexpr double kRasterBudgetSeconds = 0.5;

    SdlSprites(SDL_Renderer* renderer, std::filesystem::path imagesFolder);
    ~SdlSprites();
    SdlSprites(const SdlSprites&) = delete;
    SdlSprites& operator=(const SdlSprites&) = delete;

    // The texture of a sprite drawn `drawnPixels` wide at most, or none.
    SDL_Texture* Get(std::string_view name, float drawnPixels);
    SDL_Texture* Disc();
    // A ring whose width is `share` (0..1) of its outer radius, in steps of 1/32.
    SDL_Texture* Ring(float share);

    // Destroys the textures replaced since the last call; the renderer calls it once a frame is sent.
    void ReleaseReplaced();

    // How many pictures of sprite files were made to be drawn (the tiny raster that measures an
    // SVG's time is not one).
    int RasterCount() const { return rasterCount_; }

    void SetRasterBudgetSeconds(double seconds) { rasterBudgetSeconds_ = seconds; }

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int rasterSize = 0;
        // How long rasterising the present copy took, and how long a tiny raster took (the
        // part of the time that does not grow with the pixels; below 0 until measured).
        double rasterSeconds = 0.0;
        double parseSeconds = -1.0;
        bool missing = false;
        // No sharper copy is tried again: one failed, or it would take too long.
        bool sharpest = false;
    };
    static constexpr int kRingSteps = 32;
    // The size of the raster that measures the time an SVG takes whatever its size.
    static constexpr int kProbeRaster = 16;

    // Makes the entry's picture at `rasterSize` (a PNG at its own size); false, after a warning
    // naming the reason, when it cannot, and the entry keeps what it had.
    bool Replace(const std::string& name, Entry& entry, int rasterSize);
    // The picture at `rasterSize`, checked from its header first; `isBitmap` tells that it came
    // from a PNG, which has one size only, `seconds` how long rasterising an SVG took, and `why`
    // is set when none comes back.
    SDL_Surface* Decode(const std::string& name, int rasterSize, bool& isBitmap, std::string& why, double& seconds);
    SDL_Texture* MakeRound(float innerShare);

    SDL_Renderer* renderer_;
    std::filesystem::path imagesFolder_;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> sprites_;
    SDL_Texture* disc_ = nullptr;
    std::array<SDL_Texture*, kRingSteps + 1> rings_{};
    std::vector<SDL_Texture*> replaced_;
    int rasterCount_ = 0;
    double rasterBudgetSeconds_ = kRasterBudgetSeconds;
};

}  // namespace engine
