/*
 * Reads and writes the percentage straight on the current map and keeps no copy, so without a map
 * a new value is dropped.
 */
#include "ui/battle/LeftVerticalPanelModel.h"

#include "simulation/MapManager.h"

float LeftVerticalPanelModel::GetCurrentChargeFactor() const {
    const MapManager* map = MapManager::Instance();
    return map != nullptr ? map->ChargeSendPercentFactor() : 100.0f;
}

void LeftVerticalPanelModel::SetChargeFactor(float valuePercent) const {
    if (MapManager* map = MapManager::Instance()) map->SetChargePercentFactor(valuePercent);
}
