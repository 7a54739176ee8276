#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/widgets/IPointerHandler.h"

namespace engine {
class Text;
}

// Opens urlToOpen in the system's browser.
class URLOpener : public engine::Behaviour {
public:
    std::string urlToOpen;

    void OpenURL();
    // Opens an address through the window system; false (and a log line) without a window.
    static bool Open(const std::string& url);
};

// On a text label with web or file addresses in its text: a click on the label opens the address
// under the pointer. The label's lines are stacked evenly over its rectangle; a line with no
// address (index -1) opens nothing.
class LinkOpener : public engine::Behaviour, public engine::IPointerHandler {
public:
    engine::Text* text = nullptr;

    // The addresses ("scheme://..." up to the next blank) of each line of the text.
    static std::vector<std::string> LinksByLine(std::string_view text);
    // The line under a point at `fraction` (0 top, 1 bottom) of the label's height; -1 when the
    // line has no address.
    static int FindLinkIndex(std::string_view text, float fraction);

    void OnPointerClick(const engine::PointerEventData& data) override;
};
