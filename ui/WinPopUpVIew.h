#pragma once

#include "engine/routines/Routine.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/ButtonBase.h"
#include "ui/PopUpView.h"
#include "ui/StartElementInfo.h"

// The win's look: the times, the K-points, the three stars, and the buttons. The next-scenario
// button unlocks after nextLvlWaitS seconds, counted down on nextLvlDelayTimeText; the count
// follows the real time, so a battle played at a higher game speed waits as long.
class WinPopUpVIew : public PopUpView {
public:
    float nextLvlWaitS = 5.0f;
    engine::Text* kPointsValueText = nullptr;
    engine::Text* mainTimeText = nullptr;
    engine::Text* devTimeText = nullptr;
    engine::Text* nextLvlDelayTimeText = nullptr;
    ButtonBase* nextLvlButton = nullptr;
    StartElementInfo* firstStarElement = nullptr;
    StartElementInfo* secondStarElement = nullptr;
    StartElementInfo* thirdStarElement = nullptr;
    ButtonBase* exitButton = nullptr;
    ButtonBase* shareButton = nullptr;
    ButtonBase* adButton = nullptr;
    // Left empty for the battle summary drawn by whoever attaches it.
    engine::RectTransform* summaryChartArea = nullptr;

    void Initialize() override;
    void CustomStart() override;

private:
    engine::Routine _CountDownNextLvl();
};
