#pragma once

#include <string_view>

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/MainMenuTopPanelBase.h"

// The level select's header: the stars the player holds out of all the campaign offers, and
// the way back to the centre screen.
class MainMenuLvlSelectTopPanel : public MainMenuTopPanelBase {
public:
    static constexpr std::string_view STARS_FORMAT_INFO = "{0}/{1}";
    static constexpr int kStarsPerScenario = 3;

    engine::Text* starsInfo = nullptr;
    engine::Button* backButton = nullptr;

    void RefreshPanel() override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
