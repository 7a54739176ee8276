/*
 * Runs a category's header: a click flips the open state through Toggle and SetOpen, which redraws
 * the name and then calls onToggled so the owner can lay out again.
 */
#include "ui/cheats/CheatCategoryPanelElement.h"

#include "devtools/KAPCheatsSettings.h"
#include "engine/core/Object.h"
#include "engine/widgets/Text.h"
#include "ui/cheats/CheatElementController.h"
#include "ui/framework/ButtonBase.h"

void CheatCategoryPanelElement::Initialize(const CheatCategory& info) {
    category = &info;
    // Sets the flag directly rather than through SetOpen, so onToggled is not called during setup.
    isOpen = info.categoryName == KAPCheatsSettings::DEFAULT_CATEGORY_NAME;
    if (headerButton != nullptr && !subscribed) {
        subscribed = true;
        headerButton->OnClick().Subscribe(this, [this] { Toggle(); });
    }
    ShowName();
}

void CheatCategoryPanelElement::SetOpen(bool open) {
    isOpen = open;
    ShowName();
    onToggled();
}

void CheatCategoryPanelElement::ShowName() {
    if (nameText == nullptr || category == nullptr) return;
    // An open category named Other reads "- Other".
    nameText->SetText((isOpen ? "- " : "+ ") + category->categoryName);
}

void CheatCategoryPanelElement::OnDestroy() {
    if (headerButton != nullptr && subscribed) headerButton->OnClick().Unsubscribe(engine::HandlerKey{this, nullptr});
    subscribed = false;
}
