#pragma once

#include "engine/routines/Routine.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/TimedNote.h"
#include "ui/popups/PopUpView.h"
#include "ui/popups/StartElementInfo.h"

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
    // Where the battle summary chart is attached when the result is shown.
    engine::RectTransform* summaryChartArea = nullptr;
    // Says for a moment that no advert could be shown.
    TimedNote* advertNote = nullptr;

    void Initialize() override;
    void CustomStart() override;

private:
    engine::Routine _CountDownNextLvl();
};
