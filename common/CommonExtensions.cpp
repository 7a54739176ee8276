/*
 * Shared helpers for showing and reading text, plus one that re-parents an object. Localize
 * answers through a single registered lookup, the only state kept between calls. The number
 * parsers trim, drop a leading plus and then demand that from_chars consume the whole text, so bad
 * input gives 0 and cannot be told from a typed zero.
 */
#include "common/CommonExtensions.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/Object.h"

namespace {

// Borrowed, never deleted here: it must be cleared or replaced through SetTextLookup before the
// lookup is destroyed, since Localize calls through it.
ITextLookup* gTextLookup = nullptr;

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

// from_chars reads a minus but no plus: a leading plus is dropped here, and one followed by a
// second sign ("+-1") is refused, so a number carries one sign at most.
bool DropPlusSign(std::string_view& number) {
    if (number.empty() || number.front() != '+') return true;
    number.remove_prefix(1);
    // A lone "+" leaves an empty number and still returns true, so both parsers test for empty
    // text themselves.
    return number.empty() || (number.front() != '-' && number.front() != '+');
}

struct Instant {
    std::int64_t hour;
    std::int64_t minute;
    std::int64_t second;
    std::int64_t millisecond;
};

// Time of day of "1 January 1900 00:00:00 + totalMs"; days are not printed by the game's patterns.
Instant TimeOfDay(std::int64_t totalMs) {
    constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;
    // The remainder of a negative number is negative or zero in C++, so a day is added and the
    // remainder taken again: -1 ms becomes 86399999, or 23:59:59.999.
    std::int64_t ms = ((totalMs % kMsPerDay) + kMsPerDay) % kMsPerDay;
    return {ms / 3600000, (ms / 60000) % 60, (ms / 1000) % 60, ms % 1000};
}

}  // namespace

std::string CommonExtensions::Localize(const std::string& key) {
    if (IsBlank(key)) return "";
    if (gTextLookup == nullptr) return key;
    return gTextLookup->GetTextByKey(key);
}

void CommonExtensions::SetTextLookup(ITextLookup* lookup) { gTextLookup = lookup; }

ITextLookup* CommonExtensions::TextLookup() { return gTextLookup; }

std::string CommonExtensions::ToTimeFormatt(float valueMs, std::string_view format) {
    // Round in double so large counters keep their milliseconds; NaN and huge values print as zero time.
    double rounded = std::round(static_cast<double>(valueMs));
    // The bound is tested before the cast because converting a double outside the 64-bit range is
    // undefined.
    std::int64_t totalMs =
        std::isfinite(rounded) && std::fabs(rounded) < 9.0e15 ? static_cast<std::int64_t>(rounded) : 0;
    Instant t = TimeOfDay(totalMs);

    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // A backslash prints the next character literally; one that ends the pattern falls through
        // to the default case and is printed itself.
        if (c == '\\' && i + 1 < format.size()) {
            out += format[i + 1];
            i += 2;
            continue;
        }
        if (c == '\'' || c == '"') {
            size_t end = format.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text, and the index then
            // passes the end and stops the loop.
            if (end == std::string_view::npos) end = format.size();
            out += format.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // A run of one character is one field: 65000 ms gives "01:05" for "mm:ss" but "1:5" for
        // "m:s". Runs longer than two still pad hours, minutes and seconds to two digits.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        switch (c) {
            case 'H': out += fmt::format("{:0{}}", t.hour, run >= 2 ? 2 : 1); break;
            case 'h': out += fmt::format("{:0{}}", (t.hour % 12 == 0) ? 12 : t.hour % 12, run >= 2 ? 2 : 1); break;
            case 'm': out += fmt::format("{:0{}}", t.minute, run >= 2 ? 2 : 1); break;
            case 's': out += fmt::format("{:0{}}", t.second, run >= 2 ? 2 : 1); break;
            case 'f': {
                // Fraction digits: f tenths, ff hundredths, fff milliseconds (more digits pad with zeros).
                std::string digits = fmt::format("{:03}", t.millisecond);
                // Cuts without rounding or pads on the right: 45 ms is "045", so "ff" prints "04"
                // and "ffff" prints "0450".
                digits.resize(run, '0');
                out += digits;
                break;
            }
            default: out.append(run, c); break;
        }
        i += run;
    }
    return out;
}

std::string CommonExtensions::SetColor(std::string_view text, const engine::Color& color) {
    std::string hex = fmt::format("#{:02X}{:02X}{:02X}", engine::Color::ToByte(color.r), engine::Color::ToByte(color.g),
                                  engine::Color::ToByte(color.b));
    return fmt::format("<color={0}>{1}</color>", hex, text);
}

std::string CommonExtensions::ToStringKiloFormat(int value) {
    // Negative values leave here too, in full, so the rounding below meets only positive ones.
    if (value < 1000) return std::to_string(value);
    // Tenths of thousands, rounded half away from zero, computed on integers to avoid float drift.
    std::int64_t tenths = (static_cast<std::int64_t>(value) + 50) / 100;
    std::int64_t whole = tenths / 10;
    std::int64_t fraction = tenths % 10;
    // 1949 gives 19 tenths and prints "1.9K"; 1950 gives 20 tenths and prints "2K".
    if (fraction == 0) return fmt::format("{}K", whole);
    return fmt::format("{}.{}K", whole, fraction);
}

int CommonExtensions::ParseToInt(std::string_view text) {
    std::string_view trimmed = Trim(text);
    if (!DropPlusSign(trimmed)) return 0;
    int value = 0;
    auto [ptr, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The end pointer check refuses trailing characters such as "12a", and the error code covers
    // values too large for an int.
    if (ec != std::errc() || ptr != trimmed.data() + trimmed.size() || trimmed.empty()) return 0;
    return value;
}

float CommonExtensions::ParseToFloat(std::string_view text) {
    std::string normalized(Trim(text));
    for (char& c : normalized) {
        // Each comma becomes a point, so "1,5" reads as 1.5, while "1,234.5" becomes "1.234.5",
        // stops at the second point and gives 0.
        if (c == ',') c = '.';
    }
    std::string_view view = normalized;
    if (!DropPlusSign(view) || view.empty()) return 0.0f;
    // from_chars would accept "inf" and "nan"; a typed number never means those.
    for (char c : view) {
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+';
        if (!allowed) return 0.0f;
    }
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (ec != std::errc() || ptr != view.data() + view.size() || !std::isfinite(value)) return 0.0f;
    return value;
}

std::string CommonExtensions::AddSpaces(std::string_view text) {
    if (IsBlank(text)) return {};
    std::string spaced;
    spaced.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Looks at the source text, not the output, so capitals in a row are split as well:
        // "AIMode" becomes "A I Mode". Only ASCII capitals count.
        if (i > 0 && c >= 'A' && c <= 'Z' && text[i - 1] != ' ') spaced += ' ';
        spaced += c;
    }
    return spaced;
}

void CommonExtensions::ResetParent(engine::Object* child, engine::Object* parent) {
    if (child == nullptr || parent == nullptr) return;
    // Attached before activation, so the child already hangs under its new parent when it becomes
    // active.
    child->SetParent(parent, false);
    child->SetActive(true);
}
