/*
 * Replaces the restored modifier values with the queried ones before the base initialisation runs.
 */
#include "simulation/PlayerNodeParent.h"

#include <utility>

void PlayerNodeParent::Initialize(OnNodesEmptyCalback onNodesEmpty) {
    if (const PlayerValuesQuery& query = Query()) SetModifiersValues(query());
    NodeParent::Initialize(std::move(onNodesEmpty));
}

void PlayerNodeParent::SetPlayerValuesQuery(PlayerValuesQuery query) { Query() = std::move(query); }

PlayerNodeParent::PlayerValuesQuery& PlayerNodeParent::Query() {
    // Shared by all instances and constructed on first use.
    static PlayerValuesQuery query;
    return query;
}
