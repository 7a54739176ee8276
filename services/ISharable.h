#pragma once

#include <string>

// The phone's share sheet: offers a text to the apps that can send it.
class ISharable {
public:
    virtual ~ISharable() = default;

    virtual void Share(const std::string& header, const std::string& subject, const std::string& body) = 0;
};
