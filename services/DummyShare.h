#pragma once

#include <string>

#include "services/ISharable.h"

// Sharing where the device has no share sheet: the request is only logged.
class DummyShare : public ISharable {
public:
    static constexpr const char* kCantShareText = "Cant share at current device!";

    void Share(const std::string& header, const std::string& subject, const std::string& body) override;
};
