#pragma once

#include "engine/widgets/Image.h"
#include "ui/PopUpView.h"

// The loading pop-up's bar: a filled image, empty when the pop-up starts and full when it
// closes.
class LoadingPopUpVIew : public PopUpView {
public:
    engine::Image* fillBar = nullptr;

    void Initialize() override { SetFill(0.0f); }
    void ClosePopUp() override { SetFill(1.0f); }
    void SetFill(float amount) {
        if (fillBar != nullptr) fillBar->SetFillAmount(amount);
    }
};
