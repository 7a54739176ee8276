#include "simulation/modes/NodeSecondChanceModeEffect.h"

#include "engine/files/SettingsReader.h"
#include "simulation/MapNode.h"

NodeSecondChanceModeEffect::NodeSecondChanceModeEffect() { SetDebugName(std::string(TYPE_NAME)); }

std::unique_ptr<NodeModeEffectBase> NodeSecondChanceModeEffect::Copy() const {
    auto copy = std::make_unique<NodeSecondChanceModeEffect>();
    CopyBaseInto(*copy);
    copy->chargeAfterRespawn = chargeAfterRespawn;
    return copy;
}

bool NodeSecondChanceModeEffect::CheckTakeoverPossible(MapNode& target) {
    target.Values().SetChargeValue(chargeAfterRespawn);
    // Replaces this effect as the node's current one; the node keeps it alive until we return.
    SetNormalProfileToNode(target);
    return false;
}

void NodeSecondChanceModeEffect::ReadOwnFields(engine::SettingsReader& reader) {
    chargeAfterRespawn = reader.Get("chargeAfterRespawn", 0, 0, 1000000);
}
