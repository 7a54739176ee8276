#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "ui/menu/MainMenuTopPanelBase.h"

namespace engine {
class Text;
}
class LanguageManager;
namespace PlayerData {
class PlayerWallet;
}

// The header of the technology-tree screen: the back button and the player's K-points, written
// again on every change of them and of the language (0 without a player).
class MainMenuTechnologyTreeTopPanel : public MainMenuTopPanelBase {
public:
    engine::Text* currentKPointsText = nullptr;

    void RefreshPanel() override;
    void AttachEvents() override;
    void DetachEvents() override;

private:
    void OnKPointsChanged(int points);
};
