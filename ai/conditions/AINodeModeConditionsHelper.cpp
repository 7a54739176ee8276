/*
 * Builds one rating object per special mode on the first lookup and hands out raw pointers to
 * them. The registry keeps ownership, so callers must not delete a result, and state held inside a
 * rating's conditions is shared by every caller.
 */
#include "ai/conditions/AINodeModeConditionsHelper.h"

#include <array>
#include <memory>

#include "ai/conditions/AINodeModeConditions_Structure.h"

namespace AISystem {

namespace {

using Structure = AINodeModeConditions_Structure;

// Indexed by the mode's value; built in the order ATTACK, DEFEND, PARASITE, SECOND_CHANCE,
// SLOWNING, SPEED, SUICIDE, REPRODUCTION.
using Registry = std::array<std::unique_ptr<AINodeModeCondition>, std::size(kAllNodeModeTypes)>;

Registry BuildRegistry() {
    Registry registry;
    auto add = [&registry](std::unique_ptr<AINodeModeCondition> condition) {
        // std::move is only a cast here, so ModeType is still read from a live object before the
        // slot takes ownership.
        registry[static_cast<std::size_t>(condition->ModeType())] = std::move(condition);
    };
    add(std::make_unique<Structure::AIAttackModeCondition>());
    add(std::make_unique<Structure::AIDeffModeCondition>());
    add(std::make_unique<Structure::AIParasiteModeCondition>());
    add(std::make_unique<Structure::AISecondChanceModeCondition>());
    add(std::make_unique<Structure::AISlowModeCondition>());
    add(std::make_unique<Structure::AISpeedModeCondition>());
    add(std::make_unique<Structure::AISuicideModeCondition>());
    add(std::make_unique<Structure::AIReproductionModeCondition>());
    return registry;
}

}  // namespace

AINodeModeCondition* AINodeModeConditionsHelper::GetAINodeModeCondition(NodeModeType modeType) {
    static const Registry modesConditionsCollection = BuildRegistry();
    const auto index = static_cast<std::size_t>(modeType);
    // Guards against values past the table; modes inside it that were never added return null from
    // their empty slot.
    if (index >= modesConditionsCollection.size()) return nullptr;
    return modesConditionsCollection[index].get();
}

}  // namespace AISystem
