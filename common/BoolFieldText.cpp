/*
 * Trims a view of the text, lowers a copy of what is left and compares it whole with a few false
 * words.
 */
#include "common/BoolFieldText.h"

#include <array>
#include <cctype>
#include <string>

bool ReadBoolFieldText(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.remove_suffix(1);
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The empty word catches text of blanks alone; " No " becomes "no" and is false, while "0.0"
    // matches nothing and is true.
    static constexpr std::array<std::string_view, 4> kFalseWords = {"", "false", "0", "no"};
    for (std::string_view word : kFalseWords) {
        if (lower == word) return false;
    }
    return true;
}
