#pragma once

#include <functional>

#include "ui/popups/PopUpModel.h"

// The confirmation's state: what accepting and what cancelling do (nothing until set).
class InfoOKCancelPopUpModel : public PopUpModel {
public:
    std::function<void()> OnAcceptCallback = [] {};
    std::function<void()> OnCancelCallback = [] {};
};
