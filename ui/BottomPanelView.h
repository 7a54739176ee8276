#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "ui/BottomPanelModel.h"
#include "ui/UIView.h"

namespace engine {
class Object;
class RectTransform;
}  // namespace engine
class NodeProfileBase;
class UpgradeUIElement;

// The mode panel: a row of mode elements, or a note when there is nothing to buy. The row is
// built when the view initialises and fixed from then on; only the statuses change.
class BottomPanelView : public UIView {
public:
    engine::Object* upgradesContent = nullptr;
    // The template of an element.
    std::string upgradeElementPrefab;
    engine::Object* emptyInfo = nullptr;
    // The panel's backdrop, sized to the row.
    engine::RectTransform* background = nullptr;
    bool vertical = false;
    engine::Vector2 elementSize{116.0f, 150.0f};
    float spacing = 14.0f;
    float margin = 20.0f;
    engine::Color noAvaibleStatusIconColor = engine::Color::White();
    engine::Color noAvaibleStatusPriceColor = engine::Color::Red();
    engine::Color currentUpgradeStatusIconColor = engine::Color::Yellow();

    const std::vector<UpgradeUIElement*>& SpawnedUpgrades() const { return spawnedUpgrades; }

    void Initialize() override;
    // Destroys the elements there are and makes one per offered profile that has an icon.
    void BuildElements(const std::vector<const NodeProfileBase*>& profiles);
    void RefreshStatuses(const BottomPanelModel& model);

private:
    void LayOut();

    std::vector<UpgradeUIElement*> spawnedUpgrades;
};
