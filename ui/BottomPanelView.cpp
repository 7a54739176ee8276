/*
 * Builds the mode panel's elements from the profiles the model offers, lays them out centred and
 * copies the model's statuses onto them. Building has to come before refreshing, since
 * RefreshStatuses reaches only the elements already in spawnedUpgrades. Clicks travel the other
 * way, from an element to the controller looked up while building.
 */
#include "ui/BottomPanelView.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/RectTransform.h"
#include "simulation/modes/NodeProfileBase.h"
#include "ui/BattleHudSettings.h"
#include "ui/BottomPanelController.h"
#include "ui/UpgradeUIElement.h"

void BottomPanelView::Initialize() {
    auto* model = GetModel<BottomPanelModel>();
    if (model == nullptr) return;
    BuildElements(model->GetAvailableUpgradesProfile());
    RefreshStatuses(*model);
}

void BottomPanelView::BuildElements(const std::vector<const NodeProfileBase*>& profiles) {
    engine::Engine& engine = GetEngine();
    // The list is emptied along with the objects, so no pointer to an old element is left for a
    // later refresh or layout.
    for (UpgradeUIElement* element : spawnedUpgrades) engine.Destroy(&element->GetObject());
    spawnedUpgrades.clear();
    auto* controller = GetController<BottomPanelController>();
    const BattleHudSettings& settings = BattleHudSettings::Instance();
    for (const NodeProfileBase* profile : profiles) {
        // Without a container every profile is skipped, the list stays empty and the note is shown
        // instead.
        if (profile == nullptr || profile->Icon().empty() || upgradesContent == nullptr) continue;
        engine::Object* made = engine.Instantiate(upgradeElementPrefab, upgradesContent);
        auto* element = made != nullptr ? made->GetComponent<UpgradeUIElement>() : nullptr;
        if (element == nullptr) {
            // An instance that lacks the element component is removed again; otherwise it would
            // sit in the container without being listed, placed or refreshed.
            if (made != nullptr) engine.Destroy(made);
            continue;
        }
        element->noAvaibleStatusIconColor = noAvaibleStatusIconColor;
        element->noAvaibleStatusPriceColor = noAvaibleStatusPriceColor;
        element->currentUpgradeStatusIconColor = currentUpgradeStatusIconColor;
        element->SetInfo(*profile, settings.IconOf(profile->ModeType(), profile->Icon()));
        if (controller != nullptr) {
            // The handler keeps a plain pointer to the controller, so the controller must live as
            // long as the element can be clicked.
            element->onElementClick = [controller](UpgradeUIElement& clicked) {
                controller->OnUpgradeElementClick(clicked);
            };
        }
        spawnedUpgrades.push_back(element);
    }
    // The note and the container are alternatives: one is switched on exactly when the other is
    // switched off.
    if (emptyInfo != nullptr) emptyInfo->SetActive(spawnedUpgrades.empty());
    if (upgradesContent != nullptr) upgradesContent->SetActive(!spawnedUpgrades.empty());
    LayOut();
}

void BottomPanelView::RefreshStatuses(const BottomPanelModel& model) {
    for (UpgradeUIElement* element : spawnedUpgrades) {
        if (const NodeProfileBase* profile = element->CachedProfile()) element->SetStatus(model.GetItemStatus(*profile));
    }
}

// A centred row (or column, top to bottom); the backdrop grows to hold it (or the note when
// it is empty).
void BottomPanelView::LayOut() {
    const float count = static_cast<float>(spawnedUpgrades.size());
    const float step = vertical ? elementSize.y + spacing : elementSize.x + spacing;
    for (std::size_t i = 0; i < spawnedUpgrades.size(); ++i) {
        auto* rect = spawnedUpgrades[i]->GetComponent<engine::RectTransform>();
        if (rect == nullptr) continue;
        // Offsets are symmetric about zero. In a row of 116 wide elements with spacing 14 the step
        // is 130: three elements land at -130, 0 and 130, two at -65 and 65.
        const float offset = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * step;
        rect->SetSizeDelta(elementSize);
        // Reference y grows downwards, so the first element is the top one.
        rect->SetAnchoredPosition(vertical ? engine::Vector2{0.0f, offset} : engine::Vector2{offset, 0.0f});
    }
    if (background == nullptr) return;
    if (vertical) {
        const float columnHeight = count > 0.0f ? count * elementSize.y + (count - 1.0f) * spacing : elementSize.y;
        background->SetSizeDelta({elementSize.x + 2.0f * margin, columnHeight + 2.0f * margin});
        return;
    }
    // There is one gap fewer than there are elements: three of 116 with spacing 14 take 376, and a
    // margin of 20 on both sides makes the backdrop 416 wide. An empty row keeps the width of four
    // elements, 464 before margins, for the note.
    const float rowWidth = count > 0.0f ? count * elementSize.x + (count - 1.0f) * spacing : 4.0f * elementSize.x;
    background->SetSizeDelta({rowWidth + 2.0f * margin, elementSize.y + 2.0f * margin});
}
