#pragma once

#include "engine/widgets/Text.h"
#include "ui/ButtonBase.h"
#include "ui/UIView.h"

// The widgets of the main menu's centre screen: the game's title, the five buttons and the
// build's version.
class MainMenuCenterView : public UIView {
public:
    engine::Text* titleText = nullptr;
    engine::Text* versionText = nullptr;
    ButtonBase* playButton = nullptr;
    ButtonBase* upgradesButton = nullptr;
    ButtonBase* optionsButton = nullptr;
    ButtonBase* leaderboardButton = nullptr;
    ButtonBase* rateButton = nullptr;

    // Writes the title and the version label.
    void Initialize() override;
};
