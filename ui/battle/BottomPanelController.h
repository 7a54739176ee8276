#pragma once

#include "engine/core/Ref.h"
#include "ui/framework/UIController.h"

class BottomPanelModel;
class BottomPanelView;
class MapNode;
class SelectingManager;
class UpgradeUIElement;

// The mode panel: follows the node selected on the map, shows what it can buy and buys the
// mode of a clicked element.
class BottomPanelController : public UIController {
public:
    BottomPanelModel* PanelModel() const;
    BottomPanelView* PanelView() const;

    void OnMapNodeSelected(MapNode& node);
    void OnUpgradeElementClick(UpgradeUIElement& element);
    void RefreshStatuses();

protected:
    void AttachEvents() override;
    void DettachEvents() override;

private:
    engine::Ref<SelectingManager> selecting;
};
