#pragma once

#include <string>

#include "services/IToastable.h"

// Notices where there is no screen to show them on: the message is only logged.
class DummyToast : public IToastable {
public:
    static constexpr const char* kCantToastText = "Cant show toast at current device!";

    void ShowToast(const std::string& message) override;
};
