#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The deepest nesting of lists and objects a JSON text may have. The game's own files stay far
// below it; copying or writing out a deeper document recurses once per level and can run out
// of stack.
inline constexpr int kMaxJsonDepth = 128;

// Parses a JSON text that came from a file or another program. Never throws: text that is no
// JSON, is not UTF-8, holds a number beyond the range of a double or nests deeper than
// kMaxJsonDepth gives none, with the reason in `why` when it is given.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* why = nullptr);

}  // namespace engine
