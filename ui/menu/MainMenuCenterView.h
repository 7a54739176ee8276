#pragma once

#include "engine/widgets/Text.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/UIView.h"

// The widgets of the main menu's centre screen: the game's title, the buttons and the build's
// version. The quit button is there only where the platform lets the game end itself (a
// desktop window); the row of tiles is centred on the tiles shown.
class MainMenuCenterView : public UIView {
public:
    engine::Text* titleText = nullptr;
    engine::Text* versionText = nullptr;
    ButtonBase* playButton = nullptr;
    ButtonBase* upgradesButton = nullptr;
    ButtonBase* optionsButton = nullptr;
    ButtonBase* leaderboardButton = nullptr;
    ButtonBase* rateButton = nullptr;
    ButtonBase* quitButton = nullptr;
    // Reference pixels between the centres of the bottom row's tiles.
    float tileSpacing = 300.0f;

    // Writes the title and the version label, shows or hides the quit button, lays the row out.
    void Initialize() override;
};
