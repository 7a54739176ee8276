#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace UpgradesGUI {

class UpgradeVisualizationElement;

// One row of the tree screen: the upgrades of one generation, side by side in `content`.
class UpgradeVisualizationContainer : public engine::Behaviour {
public:
    engine::RectTransform* content = nullptr;

    // In the order they were put in, left to right.
    const std::vector<UpgradeVisualizationElement*>& Elements() const { return elements_; }
    void AddElement(UpgradeVisualizationElement* element) { elements_.push_back(element); }

private:
    std::vector<UpgradeVisualizationElement*> elements_;
};

}  // namespace UpgradesGUI
