#pragma once

#include <string>

#include "services/ISharable.h"

// Sharing on the desktop: the text goes to the clipboard and a notice says so, so the player can
// paste it wherever they like.
class ClipboardShare : public ISharable {
public:
    static constexpr const char* kCopiedKey = "GUI_TOAST_SHARE_COPIED";
    static constexpr const char* kNotCopiedKey = "GUI_TOAST_SHARE_FAILED";

    void Share(const std::string& header, const std::string& subject, const std::string& body) override;
};
