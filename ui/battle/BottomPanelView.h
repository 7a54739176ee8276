#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "ui/battle/BottomPanelModel.h"
#include "ui/framework/UIView.h"

namespace engine {
class Object;
class RectTransform;
class Text;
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
    engine::Color noAvaibleStatusPriceColor = engine::Color::White();
    engine::Color currentUpgradeStatusIconColor = engine::Color::White();

    // The box that tells a mode's name, price and effect while its element asks for it: its
    // rectangle (anchored at the panel root's top left), the name, the price and the effect's
    // lines; the box's height follows the lines used.
    engine::RectTransform* infoBox = nullptr;
    engine::Text* infoName = nullptr;
    engine::Text* infoPrice = nullptr;
    std::vector<engine::Text*> infoLines;
    float infoGap = 16.0f;
    float infoPadding = 20.0f;
    float infoNameHeight = 44.0f;
    float infoLineHeight = 36.0f;
    std::size_t infoLineLetters = 38;
    // The price's text key; its "{0}" is the price.
    std::string infoPriceKey = "GUI_MODE_PRICE";

    const std::vector<UpgradeUIElement*>& SpawnedUpgrades() const { return spawnedUpgrades; }
    // The element whose information shows, or none.
    const UpgradeUIElement* InfoElement() const { return infoElement; }
    void ShowInfo(const UpgradeUIElement& element);
    void HideInfo();

    // The words of a text in lines of at most `letters` letters (a longer word has its own line).
    static std::vector<std::string> BreakLines(const std::string& text, std::size_t letters);

    void Initialize() override;
    // Destroys the elements there are and makes one per offered profile that has an icon.
    void BuildElements(const std::vector<const NodeProfileBase*>& profiles);
    void RefreshStatuses(const BottomPanelModel& model);

private:
    void LayOut();
    void PlaceInfo(const UpgradeUIElement& element, float height);

    std::vector<UpgradeUIElement*> spawnedUpgrades;
    const UpgradeUIElement* infoElement = nullptr;
};
