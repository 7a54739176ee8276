#include "engine/files/JsonText.h"

#include <fmt/format.h>

namespace engine {

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* why) {
    bool tooDeep = false;
    // Past the limit nothing more is kept, so a hostile text costs no more than its own size.
    const auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        nlohmann::json document = nlohmann::json::parse(text, limitDepth);
        if (!tooDeep) return document;
        if (why != nullptr) *why = fmt::format("lists and objects are nested deeper than {} levels", kMaxJsonDepth);
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors and numbers a double cannot hold alike.
        if (why != nullptr) *why = error.what();
    }
    return std::nullopt;
}

}  // namespace engine
