#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/widgets/RectTransform.h"

class CarouselScreenController;

// One screen of the main menu's strip: its area and the controllers that are told when it is
// shown and hidden.
class CarouselScreen : public engine::Behaviour {
public:
    // The screen's area; the rectangle of the screen's object when none is set.
    engine::RectTransform* rectTransform = nullptr;
    std::vector<CarouselScreenController*> screenControllers;

    engine::RectTransform* Area() const;
    // Takes every screen controller under this object, shown or not, in hierarchy order.
    void CollectScreenControllers();
    // Activates the screen, then focuses each of its controllers unless they already are.
    void ShowScreen();
    // Deactivates the screen, then unfocuses each of its controllers if they are focused, so a
    // screen's focus and unfocus always alternate, however slides cut each other short.
    void HideScreen();
    bool IsFocused() const { return focused_; }

private:
    bool focused_ = false;
};
