// The input read as the header of a PNG and as the text of an SVG, as the renderer reads a
// picture before it decodes it. Besides crashes this checks what the readers promise: an SVG
// size is positive and finite, and a PNG size is the bytes of its IHDR.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/drawing/ImageHeader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    fuzz::WriteSeedsIfAsked([](const std::filesystem::path& seeds) {
        fuzz::WriteFile(seeds / "viewbox.svg", R"(<?xml version="1.0"?><svg viewBox="0 0 30 10"><rect/></svg>)");
        fuzz::WriteFile(seeds / "units.svg", R"(<!-- a --><svg width="1in" height='2cm'>)");
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<engine::ImageHeader::PngSize> png = engine::ImageHeader::ReadPngSize(bytes)) {
        const auto byte = [&bytes](std::size_t at) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]));
        };
        const std::uint32_t width = (byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19);
        if (png->width != width) fuzz::Fail("the PNG width is not the IHDR's");
        static_cast<void>(engine::ImageHeader::SizeRefusal(png->width, png->height));
    }
    if (const std::optional<engine::ImageHeader::SvgSize> svg = engine::ImageHeader::ReadSvgSize(bytes)) {
        if (!(svg->width > 0.0) || !(svg->height > 0.0) || !std::isfinite(svg->width) || !std::isfinite(svg->height)) {
            fuzz::Fail("an SVG size that is not positive and finite");
        }
    }
    return 0;
}
