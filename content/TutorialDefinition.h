#pragma once

#include <vector>

#include "content/TutorialElement.h"
#include "content/TutorialType.h"

// The pages of one tutorial, in the order they are shown.
struct TutorialDefinition {
    TutorialType typeOfTutorial = TutorialType::GAMEPLAY_INTRO;
    std::vector<TutorialElement> tutorialElements;

    TutorialType TypeOfTutorial() const { return typeOfTutorial; }
    const std::vector<TutorialElement>& TutorialElements() const { return tutorialElements; }
};
