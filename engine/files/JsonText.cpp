#include "engine/files/JsonText.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {

namespace {

// The deepest nesting of lists and objects in the text, strings skipped: never less than what the
// parser sees for the part of the text that is JSON, so a text it finds shallow enough is one the
// parser would never cut.
int JsonNestingOf(std::string_view text) {
    int open = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++open);
        } else if ((c == '}' || c == ']') && open > 0) {
            --open;
        }
    }
    return deepest;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* why) {
    // The depth watch calls back on every value; most texts need no watching at all.
    if (JsonNestingOf(text) <= kMaxJsonDepth) {
        try {
            return nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception& error) {
            if (why != nullptr) *why = error.what();
            return std::nullopt;
        }
    }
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
