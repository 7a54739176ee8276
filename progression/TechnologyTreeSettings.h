#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/NodeModeType.h"
#include "progression/SortedList.h"
#include "progression/UpgradeNode.h"

namespace engine {
class SettingsReader;
}

namespace TechnologyTree {

// The tree's icons: an icon name an upgrade gives, and the sprite (an image under
// data/Images, without extension) drawn for it. Kept sorted by name.
class IconsSettings {
public:
    struct IconImage {
        std::string name;
        std::string sprite;
    };

    const std::vector<IconImage>& IconsCollections() const { return iconsCollections; }
    // Keeps the list sorted; a name given twice keeps its first sprite first.
    void Add(IconImage icon);
    std::vector<std::string> GetAllIconsNames() const;
    // Binary search by name; none, with a log line, for a name that is not there.
    const IconImage* GetIconByName(std::string_view iconName) const;

private:
    std::vector<IconImage> iconsCollections;
};

// The text key of each effect kind's description format (one {0} for the value).
class EffectInfo {
public:
    EffectInfo() = default;
    EffectInfo(std::string typeName, std::string key) : effectTypeName(std::move(typeName)), infoKey(std::move(key)) {}

    const std::string& EffectTypeName() const { return effectTypeName; }
    const std::string& InfoKey() const { return infoKey; }
    bool Equals(const std::string& typeName) const { return effectTypeName == typeName; }
    int Compare(const std::string& typeName) const { return effectTypeName.compare(typeName); }
    bool operator==(const EffectInfo&) const = default;

private:
    std::string effectTypeName;
    std::string infoKey;
};

class EffectsSettings {
public:
    const FernDock::Collections::SortedList<EffectInfo, std::string>& EffectsCollection() const {
        return effectsCollection;
    }
    void Add(EffectInfo info) {
        const std::string key = info.EffectTypeName();
        effectsCollection.Add(std::move(info), key);
    }
    // Empty when the kind has no entry.
    std::string GetEffectKeyByTypeName(std::string_view effectType) const;

private:
    FernDock::Collections::SortedList<EffectInfo, std::string> effectsCollection;
};

// The technology tree's content, from the settings asset "TechnologyTreeSettings": the upgrades
// (sorted by id, with the root ids), the icons, the effect description keys, and the modes the
// player may buy in battle before unlocking any.
//
// The file lists the upgrades by generation: roots first, then each upgrade one generation after
// its latest parent. An effect names its kind in "type". A damaged tree (an unknown effect kind,
// a parent that is not in the tree, a cycle of parents, an upgrade that appears a second time,
// an upgrade in the wrong generation, an icon that is not listed) is reported, every problem
// with its upgrade, and refused as a whole: the tree reads as empty.
class TechnologyTreeSettings {
public:
    static constexpr std::string_view kAssetName = "TechnologyTreeSettings";

    TechnologyTreeSettings() = default;
    TechnologyTreeSettings(TechnologyTreeSettings&&) noexcept = default;
    TechnologyTreeSettings& operator=(TechnologyTreeSettings&&) noexcept = default;

    // The shipped tree, read once; empty when the file is missing or refused.
    static const TechnologyTreeSettings& Instance();
    static TechnologyTreeSettings Read(engine::SettingsReader& reader);

    const std::vector<UpgradeNode>& TechnlogyUpgradesDefinitions() const { return technlogyUpgradesDefinitions; }
    const std::vector<int>& RootIds() const { return rootIds; }
    const IconsSettings& Icons() const { return icons; }
    IconsSettings& Icons() { return icons; }
    const EffectsSettings& Effects() const { return effects; }
    EffectsSettings& Effects() { return effects; }
    const std::vector<NodeModeType>& StartingModes() const { return startingModes; }
    void SetStartingModes(std::vector<NodeModeType> modes) { startingModes = std::move(modes); }
    // What was wrong with the file; empty for a tree that was taken.
    const std::vector<std::string>& Problems() const { return problems; }

    const UpgradeNode* GetUpgradeNodeById(int id) const;
    std::vector<const UpgradeNode*> GetUpgradesNodesByIds(const std::vector<int>& ids) const;
    std::vector<int> GetRootUpgradesIds() const;
    const IconsSettings::IconImage* GetIcon(const UpgradeNode& node) const {
        return icons.GetIconByName(node.IconName());
    }

    void AddTechnologyUpgrade(UpgradeNode upgradeNode);
    void RemoveTechnologyUpgrade(int targetId);
    void HandleUpgradesCollectionChanged();
    void SortUpgradesCollection();

    // The problems of a list of upgrades as the file gives them (in file order, each with its
    // generation): second appearances, missing parents, cycles, wrong generations, unknown icons.
    static std::vector<std::string> Validate(const std::vector<UpgradeNode>& upgrades, const IconsSettings& icons);

private:
    // Derives each upgrade's children from the parents lists, in id order.
    void LinkChildren();

    std::vector<UpgradeNode> technlogyUpgradesDefinitions;
    std::vector<int> rootIds;
    IconsSettings icons;
    EffectsSettings effects;
    std::vector<NodeModeType> startingModes;
    std::vector<std::string> problems;
};

}  // namespace TechnologyTree
