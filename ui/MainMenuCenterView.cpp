/*
 * Fills in the title and version labels once the view is initialized, leaving out a label that is
 * not wired.
 */
#include "ui/MainMenuCenterView.h"

#include <string>

#include "ui/EntryTemplates.h"
#include "ui/MainMenuCenterModel.h"

void MainMenuCenterView::Initialize() {
    if (titleText != nullptr) titleText->SetText(std::string(EntryTemplates::kGameTitle));
    if (versionText != nullptr) versionText->SetText(MainMenuCenterModel::VersionInfo());
}
