#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "ui/battle/TrackedMapNode.h"
#include "ui/framework/UIModel.h"

class MapNode;
class NodeProfileBase;

// The mode panel's state: the selected node, which of the offered modes it can buy now, and
// the buying itself. While the selected node is the player's its value changes are followed.
class BottomPanelModel : public UIModel {
public:
    enum class ItemStatus : std::int32_t {
        AVAIBLE = 0,
        NO_AVAIBLE = 1,
        LOCKED = 2,
        CURRENT_UPGRADE = 3,
    };
    using UpgradesSource = std::function<std::vector<const NodeProfileBase*>()>;

    // Where the offered modes come from; the technology tree manager's offer unless set otherwise
    // (nothing without that manager).
    UpgradesSource availableUpgradesSource;

    // Raised after the selected node changed and after each value change of a followed node.
    engine::Event<> OnStatusesChanged;

    // The selected node while it is on the map, else none.
    MapNode* CurrentSelectedNode() const { return currentSelectedNode.Get(); }
    void SetCurrentSelectedNode(MapNode* node);

    std::vector<const NodeProfileBase*> GetAvailableUpgradesProfile() const;
    // For the selected node.
    ItemStatus GetItemStatus(const NodeProfileBase& profile) const;
    static ItemStatus GetItemStatus(const MapNode* node, const NodeProfileBase& profile);
    // Switches the selected node into the mode and takes the price from its charge, when it is
    // the player's, holds at least the price and is in another mode. False when nothing happened.
    bool TryBuyUpgrade(const NodeProfileBase& profile);

    void AttachEvents() override;
    void DettachEvents() override;

protected:
    void OnDestroy() override;

private:
    void FollowValues(MapNode* node);
    void StopFollowingValues();
    void OnNodeValueChanged(int value);
    void OnMapNodeDeleted();

    TrackedMapNode currentSelectedNode;
    engine::Subscription followedValues;
    bool mapAttached = false;
};
