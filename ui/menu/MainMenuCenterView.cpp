/*
 * Fills in the centre screen's labels and spreads the bottom row's tiles evenly about x = 0.
 */
#include "ui/menu/MainMenuCenterView.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/widgets/RectTransform.h"
#include "ui/menu/MainMenuCenterModel.h"
#include "ui/popups/EntryTemplates.h"

void MainMenuCenterView::Initialize() {
    if (titleText != nullptr) titleText->SetText(std::string(EntryTemplates::kGameTitle));
    if (versionText != nullptr) versionText->SetText(MainMenuCenterModel::VersionInfo());
    // Has to come before the row is gathered: the loop below leaves out inactive tiles, so a
    // hidden quit button takes no place.
    if (quitButton != nullptr) quitButton->GetObject().SetActive(GetEngine().IsQuitOffered());

    std::vector<engine::RectTransform*> tiles;
    for (ButtonBase* tile : {optionsButton, leaderboardButton, rateButton, quitButton}) {
        if (tile == nullptr || !tile->GetObject().ActiveSelf()) continue;
        if (auto* rect = tile->GetObject().GetComponent<engine::RectTransform>()) tiles.push_back(rect);
    }
    // With a spacing of 300, four tiles start at -450 and stand at -450, -150, 150 and 450; three
    // start at -300. The size is unsigned, so the test for an empty row keeps 0 - 1 from wrapping.
    const float first = -0.5f * tileSpacing * static_cast<float>(tiles.size() > 0 ? tiles.size() - 1 : 0);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const engine::Vector2 at = tiles[i]->anchoredPosition;
        tiles[i]->SetAnchoredPosition({first + tileSpacing * static_cast<float>(i), at.y});
    }
}
