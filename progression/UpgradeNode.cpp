/*
 * Runs an upgrade's effects against a target, or joins their descriptions, in the order they were
 * added, and removes entries from its id and effect lists.
 */
#include "progression/UpgradeNode.h"

#include <algorithm>

#include "progression/TechnologyTreeSettings.h"

namespace TechnologyTree {

void UpgradeNode::RemoveFirst(std::vector<int>& ids, int id) {
    // Duplicates are not collapsed: removing 4 from {4, 7, 4} leaves {7, 4}, and an absent id
    // changes nothing.
    const auto found = std::find(ids.begin(), ids.end(), id);
    if (found != ids.end()) ids.erase(found);
}

void UpgradeNode::RemoveEffect(const UpgradeEffectBase* effect) {
    const auto found =
        std::find_if(effects.begin(), effects.end(),
                     [effect](const std::unique_ptr<UpgradeEffectBase>& e) { return e.get() == effect; });
    // Erasing destroys the effect, so the caller's pointer dangles afterwards.
    if (found != effects.end()) effects.erase(found);
}

void UpgradeNode::ApplyEffects(UpgradeTarget& target) const {
    for (const auto& effect : effects) effect->Apply(target);
}

std::string UpgradeNode::GetEffectsInfo(const EffectsSettings& effectsSettings, const TextLookup& texts) const {
    std::string info;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        if (i > 0) info += '\n';
        info += effects[i]->GetInfo(effectsSettings.GetEffectKeyByTypeName(effects[i]->TypeName()), texts);
    }
    return info;
}

}  // namespace TechnologyTree
