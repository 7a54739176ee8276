#pragma once

#include <string>

// A short notice on screen that goes away by itself.
class IToastable {
public:
    virtual ~IToastable() = default;

    virtual void ShowToast(const std::string& message) = 0;
};
