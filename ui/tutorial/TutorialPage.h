#pragma once

#include "content/TutorialElement.h"
#include "engine/core/Behaviour.h"
#include "engine/widgets/Image.h"
#include "ui/framework/LocalizedText.h"

// One page of the tutorial pop-up: the picture above its description.
class TutorialPage : public engine::Behaviour {
public:
    engine::Image* infoImage = nullptr;
    LocalizedText* dscLocalizedText = nullptr;

    // Shows the element's picture and its description in the current language (and in the
    // next one when the language changes).
    void SetInfo(const TutorialElement& element);
};
