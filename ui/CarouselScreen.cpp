/*
 * Switches a screen's object on or off and passes the change on to the listed controllers, which
 * CollectScreenControllers has to gather beforehand.
 */
#include "ui/CarouselScreen.h"

#include "engine/core/Object.h"
#include "ui/CarouselScreenController.h"

engine::RectTransform* CarouselScreen::Area() const {
    return rectTransform != nullptr ? rectTransform : GetComponent<engine::RectTransform>();
}

void CarouselScreen::CollectScreenControllers() {
    // The list is a snapshot: a controller added under the screen later is not told of changes
    // until this runs again.
    screenControllers.clear();
    GetObject().GetComponentsInChildren(screenControllers, true);
}

void CarouselScreen::ShowScreen() {
    GetObject().SetActive(true);
    for (CarouselScreenController* controller : screenControllers) {
        if (controller != nullptr) controller->FocusScreen();
    }
}

void CarouselScreen::HideScreen() {
    GetObject().SetActive(false);
    for (CarouselScreenController* controller : screenControllers) {
        if (controller != nullptr) controller->UnFocusScreen();
    }
}
