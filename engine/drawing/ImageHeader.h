#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a picture file says of its size before anything decodes it, and the limits the game
// holds pictures to: a decoded picture is at most 8192 pixels a side and 64 M pixels in all,
// and an SVG file at most 64 KiB (the largest shipped one is about 19 KiB; the time to
// rasterise an SVG grows with its length and content, so a long one could hold a frame for
// seconds).
class ImageHeader {
public:
    static constexpr std::uint64_t kMaxSide = 8192;
    static constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;
    static constexpr std::uint64_t kMaxSvgFileBytes = 64ull * 1024;
    // The bytes ReadPngSize needs: the signature and the IHDR chunk's length, type, width and height.
    static constexpr std::size_t kPngHeaderBytes = 24;

    struct PngSize {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };
    // The size an SVG's root element states, in its own units (pixels for SDL_image).
    struct SvgSize {
        double width = 0.0;
        double height = 0.0;
    };

    // The width and height of a PNG's IHDR; none when the bytes are not the start of a PNG.
    static std::optional<PngSize> ReadPngSize(std::string_view bytes);
    // The width and height of an SVG's root element: its width and height attributes, each
    // falling back on its viewBox's; none when it has no root element or either stays unknown.
    static std::optional<SvgSize> ReadSvgSize(std::string_view text);

    // Why a picture of this size is refused ("WxH pixels, over the limit of ..."), or empty when
    // it is not.
    static std::string SizeRefusal(std::uint64_t width, std::uint64_t height);
};

}  // namespace engine
