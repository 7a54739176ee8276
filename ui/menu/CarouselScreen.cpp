/*
 * Pairs a screen's activation with telling its controllers, using focused_ to send each notice
 * once per change. The controllers have to be collected first, since showing and hiding both go
 * through the collected list.
 */
#include "ui/menu/CarouselScreen.h"

#include "engine/core/Object.h"
#include "ui/menu/CarouselScreenController.h"

engine::RectTransform* CarouselScreen::Area() const {
    return rectTransform != nullptr ? rectTransform : GetComponent<engine::RectTransform>();
}

void CarouselScreen::CollectScreenControllers() {
    screenControllers.clear();
    GetObject().GetComponentsInChildren(screenControllers, true);
}

void CarouselScreen::ShowScreen() {
    GetObject().SetActive(true);
    // A screen shown again while it is still focused is only activated.
    if (focused_) return;
    focused_ = true;
    for (CarouselScreenController* controller : screenControllers) {
        if (controller != nullptr) controller->FocusScreen();
    }
}

void CarouselScreen::HideScreen() {
    GetObject().SetActive(false);
    if (!focused_) return;
    focused_ = false;
    for (CarouselScreenController* controller : screenControllers) {
        if (controller != nullptr) controller->UnFocusScreen();
    }
}
