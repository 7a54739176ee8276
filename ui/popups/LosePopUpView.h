#pragma once

#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/TimedNote.h"
#include "ui/popups/PopUpView.h"
#include "ui/popups/StartElementInfo.h"

// The loss's look: the times, the three stars (all locked) and the buttons.
class LosePopUpView : public PopUpView {
public:
    engine::Text* mainTimeText = nullptr;
    engine::Text* devTimeText = nullptr;
    StartElementInfo* firstStarElement = nullptr;
    StartElementInfo* secondStarElement = nullptr;
    StartElementInfo* thirdStarElement = nullptr;
    ButtonBase* exitButton = nullptr;
    ButtonBase* retryButton = nullptr;
    ButtonBase* scenarioSelectButton = nullptr;
    // Where the battle summary chart is attached when the result is shown.
    engine::RectTransform* summaryChartArea = nullptr;
    // Says for a moment that no advert could be shown.
    TimedNote* advertNote = nullptr;
};
