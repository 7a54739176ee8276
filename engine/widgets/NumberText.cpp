/*
 * Formats numbers with std::to_chars, which ignores the locale and writes no terminator, so the
 * end pointer it returns sets the string's length.
 */
#include "engine/widgets/NumberText.h"

#include <charconv>

namespace numbertext {

std::string FloatToText(float value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string DoubleToText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

}  // namespace numbertext
