#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/IToastable.h"

// Holds the notice of the current platform: the window's own, which the interface installs,
// when the game has a window; DummyToast otherwise.
class ToastStrategy {
public:
    using Factory = std::function<std::unique_ptr<IToastable>()>;

    ToastStrategy();

    // The window's notice; none leaves DummyToast.
    static void SetWindowToastFactory(Factory factory);

    IToastable& CurrentToast() { return *currentToast_; }
    void ShowToast(const std::string& message);

private:
    std::unique_ptr<IToastable> currentToast_;
};
