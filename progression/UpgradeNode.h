#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "progression/UpgradeEffects.h"

namespace TechnologyTree {

class EffectsSettings;

// How an upgrade is drawn in the tree.
enum class UpgradeType : std::int32_t {
    NORMAL = 0,
    SPECIAL = 1,
};

// One upgrade of the technology tree: its parents (owning any one of them opens it), the
// children that list it as a parent, and the effects a purchase applies in order.
class UpgradeNode {
public:
    UpgradeNode() = default;
    explicit UpgradeNode(int id) : upgradeId(id) {}
    UpgradeNode(UpgradeNode&&) noexcept = default;
    UpgradeNode& operator=(UpgradeNode&&) noexcept = default;

    int ID() const { return upgradeId; }
    bool IDEqual(int otherId) const { return otherId == upgradeId; }

    int UpgradeId() const { return upgradeId; }
    void SetUpgradeId(int id) { upgradeId = id; }
    const std::string& NameKey() const { return nameKey; }
    void SetNameKey(std::string key) { nameKey = std::move(key); }
    const std::string& IconName() const { return iconName; }
    void SetIconName(std::string name) { iconName = std::move(name); }
    UpgradeType CurrentType() const { return currentType; }
    void SetUpgradeType(UpgradeType type) { currentType = type; }
    engine::Vector3 EditorPosition() const { return editorPosition; }
    void SetEditorPosition(engine::Vector3 position) { editorPosition = position; }
    // Upgrade points a purchase takes; at least 1.
    int UpgradePointsCost() const { return upgradePointsCost; }
    void SetUpgradePointsCost(int value) { upgradePointsCost = value < 1 ? 1 : value; }
    // Steps from the roots (0) along the longest line of parents; where the tree screen puts it.
    int Generation() const { return generation; }
    void SetGeneration(int value) { generation = value; }

    const std::vector<int>& RequiredUpgradesIds() const { return requiredUpgradesIds; }
    const std::vector<int>& UnlockedUpgradesIds() const { return unlockedUpgradesIds; }
    const std::vector<std::unique_ptr<UpgradeEffectBase>>& Effects() const { return effects; }

    void AddRequiredUpgradeId(int id) { requiredUpgradesIds.push_back(id); }
    void RemoveRequiredUpgradeId(int id) { RemoveFirst(requiredUpgradesIds, id); }
    void AddUnlockedUpgradeId(int id) { unlockedUpgradesIds.push_back(id); }
    void RemoveUnlockedUpgradeId(int id) { RemoveFirst(unlockedUpgradesIds, id); }
    void ClearUnlockedUpgradesIds() { unlockedUpgradesIds.clear(); }
    void AddEffect(std::unique_ptr<UpgradeEffectBase> effect) { effects.push_back(std::move(effect)); }
    void RemoveEffect(const UpgradeEffectBase* effect);

    void ApplyEffects(UpgradeTarget& target) const;
    // One description line per effect, in order, joined by "\n".
    std::string GetEffectsInfo(const EffectsSettings& effectsSettings, const TextLookup& texts) const;

private:
    static void RemoveFirst(std::vector<int>& ids, int id);

    std::string nameKey;
    std::string iconName;
    int upgradeId = -1;
    std::vector<int> requiredUpgradesIds;
    std::vector<int> unlockedUpgradesIds;
    UpgradeType currentType = UpgradeType::NORMAL;
    engine::Vector3 editorPosition{};
    int generation = 0;
    int upgradePointsCost = 1;
    std::vector<std::unique_ptr<UpgradeEffectBase>> effects;
};

}  // namespace TechnologyTree
