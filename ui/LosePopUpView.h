#pragma once

#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/ButtonBase.h"
#include "ui/PopUpView.h"
#include "ui/StartElementInfo.h"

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
    // Left empty for the battle summary drawn by whoever attaches it.
    engine::RectTransform* summaryChartArea = nullptr;
};
