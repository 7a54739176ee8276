#pragma once

#include <memory>
#include <string>

#include "services/ISharable.h"

// Holds the share implementation of the current platform; this desktop build has no share
// sheet, so it is DummyShare.
class ShareStrategy {
public:
    ShareStrategy();

    ISharable& CurrentSharable() { return *currentSharable_; }
    void Share(const std::string& header, const std::string& subject, const std::string& body);

private:
    std::unique_ptr<ISharable> currentSharable_;
};
