/*
 * Turns a player's wallet into the ordinal of the next upgrade point and passes it to the
 * replaceable cost function.
 */
#include "progression/UpgradePointsController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "progression/PlayerWallet.h"
#include "progression/TechnologyTreeSettings.h"

namespace TechnologyTree {

int UPCostLogFunction::GetNextUPCost(int currentUP, float baseValue) const {
    const double base = static_cast<double>(baseValue);
    const double n = static_cast<double>(currentUP);
    // Needs currentUP of at least 1, since ln(0) is minus infinity and cannot become an int.
    return static_cast<int>(std::log(n + 1.0) * 10.0 * base + std::log(n) * 10.0 * base);
}

int UpgradePointsController::GetNextUpCost(const PlayerData::PlayerWallet& wallet,
                                           const TechnologyTreeSettings* tree) const {
    // Starting at one keeps an empty wallet valid. With 2 points held, a bought upgrade costing 3
    // and one unknown id: 1 + 2 + 3 + 1 = 7.
    long long had = static_cast<long long>(wallet.UpgradePointsAmmount()) + 1;
    for (int id : wallet.UnlockedUpgradesIds()) {
        const UpgradeNode* upgrade = tree != nullptr ? tree->GetUpgradeNodeById(id) : nullptr;
        had += upgrade != nullptr ? upgrade->UpgradePointsCost() : 1;
    }
    return costFunction->GetNextUPCost(static_cast<int>(std::min<long long>(had, std::numeric_limits<int>::max())),
                                       BASE_UP_VALUE);
}

}  // namespace TechnologyTree
