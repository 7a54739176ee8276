#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "ui/BottomPanelModel.h"
#include "ui/SizeButton.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
class NodeProfileBase;

// One mode of the mode panel: the mode's icon, its price and, by colour, whether the selected
// node can buy it. A click asks the panel to buy.
class UpgradeUIElement : public SizeButton {
public:
    static constexpr float STATUS_SWITCH_ANIMATION_TIME = 0.1f;

    engine::Image* upgradeImage = nullptr;
    engine::Text* priceText = nullptr;
    engine::Color noAvaibleStatusIconColor = engine::Color::White();
    engine::Color noAvaibleStatusPriceColor = engine::Color::Red();
    engine::Color currentUpgradeStatusIconColor = engine::Color::Yellow();
    engine::Object* lockedIcon = nullptr;

    const NodeProfileBase* CachedProfile() const { return cachedProfile; }
    // The status shown last; none shown yet reads as LOCKED.
    BottomPanelModel::ItemStatus CurrentStatus() const { return currentStatus; }

    // Shows the profile with the given icon sprite and its price.
    void SetInfo(const NodeProfileBase& profile, const std::string& iconSprite);
    // Animates the colours to the status's; the status shown already changes nothing.
    void SetStatus(BottomPanelModel::ItemStatus status);

    // The price text of a charge cost: the integer below 1000, else thousands as "0.#K".
    static std::string PriceText(int chargeCost);

    std::function<void(UpgradeUIElement&)> onElementClick;

    void OnClickHandler() override;

private:
    const NodeProfileBase* cachedProfile = nullptr;
    BottomPanelModel::ItemStatus currentStatus = BottomPanelModel::ItemStatus::LOCKED;
};
