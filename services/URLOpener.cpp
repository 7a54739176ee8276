/*
 * Opens addresses through the desktop services and works out which address in a label was clicked.
 * A click becomes a fraction of the label's height, the fraction a line index, and the index an
 * entry of LinksByLine. That list keeps an empty entry for a line without an address, so its
 * indexes match the text's lines.
 */
#include "services/URLOpener.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/IDesktopServices.h"
#include "engine/core/Object.h"
#include "engine/widgets/PointerEventData.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

bool URLOpener::Open(const std::string& url) {
    const engine::Engine* engine = engine::Engine::Current();
    engine::IDesktopServices* desktop = engine != nullptr ? engine->DesktopServices() : nullptr;
    if (desktop == nullptr) {
        engine::Debug::Log(fmt::format("No window to open {0} from.", url));
        return false;
    }
    return desktop->OpenURL(url);
}

void URLOpener::OpenURL() {
    if (!urlToOpen.empty()) Open(urlToOpen);
}

std::vector<std::string> LinkOpener::LinksByLine(std::string_view text) {
    std::vector<std::string> links;
    std::size_t start = 0;
    // With "<=", a text ending in a newline still yields its last, empty line, and an empty text
    // yields one entry.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const std::size_t scheme = line.find("://");
        std::string link;
        if (scheme != std::string_view::npos) {
            std::size_t begin = scheme;
            while (begin > 0 && std::isalpha(static_cast<unsigned char>(line[begin - 1])) != 0) --begin;
            const std::size_t stop = std::min(line.find_first_of(" \t", scheme), line.size());
            // A "://" with no letter before it is not taken as an address.
            if (begin < scheme) link = std::string(line.substr(begin, stop - begin));
        }
        links.push_back(std::move(link));
        start = end + 1;
    }
    return links;
}

int LinkOpener::FindLinkIndex(std::string_view text, float fraction) {
    const std::vector<std::string> links = LinksByLine(text);
    if (links.empty()) return -1;
    const int count = static_cast<int>(links.size());
    const int line = std::clamp(static_cast<int>(std::floor(fraction * static_cast<float>(count))), 0, count - 1);
    return links[static_cast<std::size_t>(line)].empty() ? -1 : line;
}

void LinkOpener::OnPointerClick(const engine::PointerEventData& data) {
    // The label may be another object's, but the height measured is that of this object's own
    // rectangle.
    const engine::Text* label = text != nullptr ? text : GetComponent<engine::Text>();
    const auto* rect = GetComponent<engine::RectTransform>();
    if (label == nullptr || rect == nullptr) return;
    const engine::UIRect area = rect->ScreenRect();
    const float height = area.yMax - area.yMin;
    // A rectangle without height would divide by zero; it counts as a click on the first line.
    const float fraction = height > 0.0f ? (data.position.y - area.yMin) / height : 0.0f;
    const int index = FindLinkIndex(label->GetText(), fraction);
    if (index == -1) return;
    URLOpener::Open(LinksByLine(label->GetText())[static_cast<std::size_t>(index)]);
}
