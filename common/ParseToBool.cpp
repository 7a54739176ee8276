/*
 * Narrows a begin/end window past the surrounding whitespace, then compares a lowercased copy of
 * what remains with the false words.
 */
#include "common/ParseToBool.h"

#include <cctype>
#include <string>

bool ParseToBool(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])) != 0) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) --end;
    std::string lowered;
    lowered.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[i]))));
    // Only the whole text matches: " No " is false, but "00" and "off" are true; blank text has
    // been trimmed to empty.
    return !(lowered.empty() || lowered == "false" || lowered == "0" || lowered == "no");
}
