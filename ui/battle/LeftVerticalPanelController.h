#pragma once

#include "ui/framework/UIController.h"

namespace engine {
struct KeyPress;
}
class LeftVerticalPanelModel;
class LeftVerticalPanelView;

// Turns the percentage selector's choices, by click or by the keys 1 to 5 (the first five
// toggles), into the map's send percentage. On its first frame it also hands the map the
// percentage the selector starts with, so a battle never sends with a share left from the last.
class LeftVerticalPanelController : public UIController {
public:
    LeftVerticalPanelModel* PanelModel() const;
    LeftVerticalPanelView* PanelView() const;

    void OnToggleSelected(float valuePercent);

protected:
    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

private:
    void OnKeyDown(const engine::KeyPress& key);
};
