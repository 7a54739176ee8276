/*
 * Places a scenario button sideways in its row. SetInfo fills the element first, because the
 * position is worked out from the name key it caches. ShiftShare hashes that key and ElementShift
 * scales the result to the free width.
 */
#include "ui/menu/ScenarioUIRow.h"

#include <cmath>
#include <cstdint>

#include "engine/widgets/RectTransform.h"

namespace Corvane::GUI::LvlSelect {

namespace {

// Decodes UTF-8 into UTF-16 code units (characters past U+FFFF as surrogate pairs); a broken
// byte counts as U+FFFD, as a decoder that replaces it would give.
template <class Visit>
void ForEachUtf16Unit(std::string_view text, Visit visit) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::uint32_t point = 0xFFFD;
        std::size_t length = 1;
        if (lead < 0x80) {
            point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            point = lead & 0x1Fu;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            point = lead & 0x0Fu;
            length = 3;
        } else if ((lead & 0xF8) == 0xF0) {
            point = lead & 0x07u;
            length = 4;
        }
        // A stray continuation byte or an unknown lead byte keeps length 1 and fails here, as does
        // a sequence cut off by the end of the text.
        bool valid = length == 1 ? lead < 0x80 : i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            point = (point << 6) | (next & 0x3Fu);
        }
        // Only one byte is skipped, so decoding picks up again at the next possible lead. A text
        // ending in E2 82 gives two U+FFFD units.
        if (!valid) {
            visit(std::uint16_t{0xFFFD});
            ++i;
            continue;
        }
        // U+1F600 leaves 0xF600, which becomes the pair D83D, DE00.
        if (point >= 0x10000) {
            point -= 0x10000;
            visit(static_cast<std::uint16_t>(0xD800 + (point >> 10)));
            visit(static_cast<std::uint16_t>(0xDC00 + (point & 0x3FFu)));
        } else {
            visit(static_cast<std::uint16_t>(point));
        }
        i += length;
    }
}

}  // namespace

void ScenarioUIRow::SetInfo(const ScenarioInfo& scenarioInfo, IScenarioSelectListener* listener) {
    if (scenarioElement == nullptr) return;
    scenarioElement->SetInfo(scenarioInfo, listener);
    RefreshScenarioElementPosition();
}

void ScenarioUIRow::RefreshScenarioElementPosition() {
    if (scenarioElement == nullptr) return;
    const auto* row = GetComponent<engine::RectTransform>();
    auto* element = scenarioElement->GetComponent<engine::RectTransform>();
    if (row == nullptr || element == nullptr) return;
    const float x = ElementShift(scenarioElement->CachedInfo().ScenarioNameKey(), row->LocalSize().x, shiftMargin.x);
    element->SetAnchoredPosition({x, 0.0f});
}

float ScenarioUIRow::ShiftShare(std::string_view nameKey) {
    std::uint32_t hash = 0;
    // The key "AB" gives 65 * 33 + 66 = 2211, so its share is 11.
    ForEachUtf16Unit(nameKey, [&hash](std::uint16_t unit) { hash = hash * 33u + unit; });
    const auto signedHash = static_cast<std::int32_t>(hash);
    // The hash becomes a float before the remainder is taken, so large values are rounded first;
    // an integer remainder would move some buttons.
    return std::fmod(static_cast<float>(signedHash), 100.0f);
}

float ScenarioUIRow::ElementShift(std::string_view nameKey, float rowWidth, int marginX) {
    // A width of 1000, a margin of 200 and a share of 11 give 800 * 0.5 * 11 * 0.01 = 44.
    return (rowWidth - static_cast<float>(marginX)) * 0.5f * ShiftShare(nameKey) * 0.01f;
}

}  // namespace Corvane::GUI::LvlSelect
