#pragma once

#include <string>
#include <vector>

#include "ui/cheats/KAPUIBases.h"

class ButtonBase;
class CheatCategoryPanelElement;
class CheatElementController;
class CheatsMenuModel;
namespace engine {
class Object;
class RectTransform;
}  // namespace engine

// The menu window: one panel per category in order, each with its open list of cheats below
// it, in a column that scrolls with the wheel or the arrow buttons; rows outside the column
// are hidden.
class CheatsMenuView : public KAPUIView {
public:
    static constexpr float kScrollStep = 120.0f;

    CheatsMenuModel* model = nullptr;
    engine::RectTransform* content = nullptr;
    ButtonBase* closeButton = nullptr;
    ButtonBase* scrollUpButton = nullptr;
    ButtonBase* scrollDownButton = nullptr;
    std::string categoryPanelTemplate;
    std::string cheatElementTemplate;

    const std::vector<CheatCategoryPanelElement*>& Panels() const { return panels; }
    float ScrollOffset() const { return scrollOffset; }

    // Makes the panels again from the model's categories.
    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;
    void Scroll(float amount);
    // Places every shown row from the top of the column.
    void PlaceRows();

private:
    void DestroyPanels();
    float ContentHeight() const;

    std::vector<CheatCategoryPanelElement*> panels;
    float scrollOffset = 0.0f;
    bool attached = false;
};
