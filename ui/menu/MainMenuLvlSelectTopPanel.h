#pragma once

#include <string_view>

#include "engine/widgets/Text.h"
#include "ui/menu/MainMenuTopPanelBase.h"

// The level select's header: the stars the player holds out of all that the campaign offers.
class MainMenuLvlSelectTopPanel : public MainMenuTopPanelBase {
public:
    static constexpr std::string_view STARS_FORMAT_INFO = "{0}/{1}";
    static constexpr int kStarsPerScenario = 3;

    engine::Text* starsInfo = nullptr;

    void RefreshPanel() override;
};
