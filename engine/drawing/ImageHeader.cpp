/*
 * Finds the dimensions of PNG and SVG pictures from their leading bytes or text alone, and words
 * the refusal of sizes outside the limits. The PNG path checks fixed offsets. The SVG path cuts
 * out the root start tag, walks its attributes and turns lengths into pixels, with the viewBox
 * filling the gaps. The helpers work on views into the caller's buffer, copy no text and keep no
 * state between calls. Reading a size does not apply the limits: a caller passes the numbers to
 * SizeRefusal for that.
 */
#include "engine/drawing/ImageHeader.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The caller must make sure that four bytes exist from `at`. Each goes through unsigned char
// first, because a signed char of 0x80 or more would extend its sign over the higher bytes. The
// bytes 00 00 01 00 give 256.
std::uint32_t BigEndianWord(std::string_view bytes, std::size_t at) {
    auto byte = [&bytes, at](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

// A number at the start of `text`, and where it ends; none when there is none.
std::optional<double> LeadingNumber(std::string_view& text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    // from_chars takes a minus sign but no plus sign, so a plus is skipped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    // What stays in `text` is the part after the number, which SvgLength reads as the unit and
    // ReadViewBox as the next values.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// An SVG length in pixels at 96 per inch; none for a length relative to something the header
// does not hold (em, ex, percent), or one that is not a positive finite number.
std::optional<double> SvgLength(std::string_view text) {
    const std::optional<double> number = LeadingNumber(text);
    // from_chars also accepts "inf" and "nan", hence the test for a finite value.
    if (!number || !std::isfinite(*number) || *number <= 0.0) return std::nullopt;
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    struct Unit {
        std::string_view name;
        double pixels;
    };
    static constexpr Unit kUnits[] = {{"", 1.0},           {"px", 1.0},         {"pt", 96.0 / 72.0}, {"pc", 16.0},
                                      {"mm", 96.0 / 25.4}, {"cm", 96.0 / 2.54}, {"in", 96.0}};
    // The unit must match exactly, in lower case: "25.4mm" leaves "mm" and gives 96 pixels, while
    // "50%" leaves "%" and gives none.
    for (const Unit& unit : kUnits) {
        if (text == unit.name) return *number * unit.pixels;
    }
    return std::nullopt;
}

struct ViewBoxSize {
    std::optional<double> width;
    std::optional<double> height;
};

// The four values are min-x, min-y, width and height, so "0 0 24 16" gives 24 by 16. One
// unreadable value discards both sizes, but a width that is not positive leaves the height usable.
ViewBoxSize ReadViewBox(std::string_view text) {
    double values[4] = {};
    for (double& value : values) {
        while (!text.empty() && (IsXmlSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
        const std::optional<double> number = LeadingNumber(text);
        if (!number || !std::isfinite(*number)) return {};
        value = *number;
    }
    ViewBoxSize size;
    if (values[2] > 0.0) size.width = values[2];
    if (values[3] > 0.0) size.height = values[3];
    return size;
}

// The text of the first element's start tag after the prolog (declaration, comments, doctype),
// from its name to before its closing '>'; empty when there is none.
std::string_view RootStartTag(std::string_view text) {
    std::size_t at = 0;
    if (text.starts_with("\xEF\xBB\xBF")) at = 3;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        if (open == std::string_view::npos) return {};
        const std::string_view rest = text.substr(open);
        std::size_t end = std::string_view::npos;
        if (rest.starts_with("<!--")) {
            end = text.find("-->", open + 4);
            if (end != std::string_view::npos) end += 3;
        } else if (rest.starts_with("<?")) {
            end = text.find("?>", open + 2);
            if (end != std::string_view::npos) end += 2;
        } else if (rest.starts_with("<!")) {
            // A doctype, with an internal subset in brackets that may hold '>'.
            const std::size_t bracket = text.find('[', open);
            const std::size_t close = text.find('>', open);
            // A bracket after the first '>' belongs to later content, not to this doctype.
            if (bracket != std::string_view::npos && bracket < close) {
                end = text.find("]>", bracket);
                if (end != std::string_view::npos) end += 2;
            } else if (close != std::string_view::npos) {
                end = close + 1;
            }
        } else {
            // A '>' inside a quoted attribute value does not end the tag, so the open quote
            // character is tracked until its match.
            char quote = 0;
            for (std::size_t i = open + 1; i < text.size(); ++i) {
                const char c = text[i];
                if (quote != 0) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    return text.substr(open + 1, i - open - 1);
                }
            }
            return {};
        }
        if (end == std::string_view::npos) return {};
        at = end;
    }
    return {};
}

}  // namespace

std::optional<ImageHeader::PngSize> ImageHeader::ReadPngSize(std::string_view bytes) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
    if (bytes.size() < kPngHeaderBytes || !bytes.starts_with(kSignature)) return std::nullopt;
    // The length test keeps these fixed offsets in range: chunk length at 8, type at 12, width at
    // 16, height at 20, ending at byte 23.
    if (BigEndianWord(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return PngSize{BigEndianWord(bytes, 16), BigEndianWord(bytes, 20)};
}

std::optional<ImageHeader::SvgSize> ImageHeader::ReadSvgSize(std::string_view text) {
    std::string_view tag = RootStartTag(text);
    // The name must end after "svg", so a longer name such as "svgx" is refused.
    if (!tag.starts_with("svg") || (tag.size() > 3 && !IsXmlSpace(tag[3]) && tag[3] != '/')) return std::nullopt;
    tag.remove_prefix(3);
    std::optional<double> width;
    std::optional<double> height;
    ViewBoxSize viewBox;
    while (true) {
        while (!tag.empty() && (IsXmlSpace(tag.front()) || tag.front() == '/')) tag.remove_prefix(1);
        const std::size_t equals = tag.find('=');
        if (tag.empty() || equals == std::string_view::npos) break;
        std::string_view name = tag.substr(0, equals);
        while (!name.empty() && IsXmlSpace(name.back())) name.remove_suffix(1);
        tag.remove_prefix(equals + 1);
        while (!tag.empty() && IsXmlSpace(tag.front())) tag.remove_prefix(1);
        if (tag.empty() || (tag.front() != '"' && tag.front() != '\'')) return std::nullopt;
        // Only the quote character that opened the value closes it; the other kind may stand
        // inside.
        const std::size_t close = tag.find(tag.front(), 1);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view value = tag.substr(1, close - 1);
        tag.remove_prefix(close + 1);
        if (name == "width") {
            width = SvgLength(value);
        } else if (name == "height") {
            height = SvgLength(value);
        } else if (name == "viewBox") {
            viewBox = ReadViewBox(value);
        }
    }
    // Each side falls back alone: width="100%" height="50" viewBox="0 0 200 80" gives 200 by 50.
    if (!width) width = viewBox.width;
    if (!height) height = viewBox.height;
    if (!width || !height) return std::nullopt;
    return SvgSize{*width, *height};
}

std::string ImageHeader::SizeRefusal(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return fmt::format("{}x{} pixels, an empty picture", width, height);
    // The side tests come first, so the product is only formed for sides up to 8192 and cannot
    // overflow. 8192 by 8192 is exactly kMaxPixels and passes.
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
        return fmt::format("{}x{} pixels, over the limit of {} pixels a side and {} M pixels in all", width, height,
                           kMaxSide, kMaxPixels / (1024 * 1024));
    }
    return {};
}

}  // namespace engine
