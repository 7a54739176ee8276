#pragma once

#include <memory>
#include <string>

#include "services/ISharable.h"

// Holds the share implementation of the current platform: the clipboard where the game has a
// window, DummyShare (the log) where it has none.
class ShareStrategy {
public:
    ShareStrategy();

    ISharable& CurrentSharable() { return *currentSharable_; }
    void Share(const std::string& header, const std::string& subject, const std::string& body);

private:
    std::unique_ptr<ISharable> currentSharable_;
};
