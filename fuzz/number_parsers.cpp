// CommonExtensions::ParseToInt and ParseToFloat against a plain rule of what parses: after
// trimming, at most one sign and then only digits (for floats: digits with at most one
// separator and an optional exponent). Anything else, and any value out of range, reads as 0.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSign(char c) { return c == '+' || c == '-'; }

int ExpectedInt(std::string_view text) {
    std::string_view rest = Trim(text);
    bool negative = false;
    if (!rest.empty() && IsSign(rest.front())) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty()) return 0;
    std::int64_t magnitude = 0;
    for (char c : rest) {
        if (!IsDigit(c)) return 0;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{1} << 31) return 0;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int>(value);
}

// True when `text` ("," already turned into ".") is a sign, a decimal with at least one digit
// and at most one ".", and an optional exponent with digits.
bool IsDecimal(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && IsSign(text[i])) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && IsSign(text[i])) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

void CheckFloat(std::string_view text) {
    const float got = CommonExtensions::ParseToFloat(text);
    std::string normalized(Trim(text));
    for (char& c : normalized) {
        if (c == ',') c = '.';
    }
    float expected = 0.0f;
    bool underflow = false;
    if (IsDecimal(normalized)) {
        errno = 0;
        expected = std::strtof(normalized.c_str(), nullptr);
        underflow = errno == ERANGE && std::isfinite(expected);
        if (!std::isfinite(expected)) expected = 0.0f;
    }
    // A value too small for a float may come back as the nearest float or as 0.
    const bool matches = got == expected || (underflow && got == 0.0f);
    if (!matches || std::isnan(got)) {
        fuzz::Fail(fmt::format("ParseToFloat(\"{}\") gave {}, expected {}", text, got, expected));
    }
}

void CheckInt(std::string_view text) {
    const int got = CommonExtensions::ParseToInt(text);
    const int expected = ExpectedInt(text);
    if (got != expected) fuzz::Fail(fmt::format("ParseToInt(\"{}\") gave {}, expected {}", text, got, expected));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::WriteSeedsIfAsked([](const std::filesystem::path& seeds) {
        const char* texts[] = {"0",          "42",          "-17",        "+8",  " 12 ", "\t7\n",
                               "2147483647", "-2147483648", "2147483648", "007", "3.5",  "-0,25",
                               "1e3",        "1.5E-2",      ".5",         "abc", "12a",  "1 2"};
        int index = 0;
        for (const char* text : texts) fuzz::WriteFile(seeds / fmt::format("number{:02}", index++), text);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckInt(text);
    CheckFloat(text);
    return 0;
}
