#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "ui/battle/BottomPanelModel.h"
#include "ui/framework/SizeButton.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
class NodeProfileBase;

// One mode of the mode panel: the mode's icon, its price and, by colour, whether the selected
// node can buy it. A click asks the panel to buy. A pointer that rests on it for a moment, a
// mouse hovering or a finger held down, asks the panel to show what the mode is; a press held
// until that shows is taken as reading and buys nothing, so on a touch screen a tap buys and a
// press-and-hold explains.
class UpgradeUIElement : public SizeButton {
public:
    static constexpr float STATUS_SWITCH_ANIMATION_TIME = 0.1f;

    engine::Image* upgradeImage = nullptr;
    engine::Text* priceText = nullptr;
    engine::Color noAvaibleStatusIconColor = engine::Color::White();
    engine::Color noAvaibleStatusPriceColor = engine::Color::White();
    engine::Color currentUpgradeStatusIconColor = engine::Color::White();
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
    // Asked to show (true) or hide (false) this element's mode information.
    std::function<void(UpgradeUIElement&, bool)> onInfoRequest;
    // How long the pointer rests on the element before its information shows, in seconds.
    float infoDelayS = 0.35f;
    bool InfoShown() const { return infoShown; }

    void OnClickHandler() override;
    void OnPointerClick(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

protected:
    void Update() override;

private:
    void ShowInfo(bool shown);

    const NodeProfileBase* cachedProfile = nullptr;
    bool pointerOver = false;
    bool pressed = false;
    bool shownWhilePressed = false;
    // After a click the information stays away until the pointer leaves and comes back.
    bool infoDismissed = false;
    bool infoShown = false;
    float restS = 0.0f;
    BottomPanelModel::ItemStatus currentStatus = BottomPanelModel::ItemStatus::LOCKED;
};
