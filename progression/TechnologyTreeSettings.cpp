/*
 * Loads the technology tree from its settings asset, checks it, and answers lookups on the result.
 * Reading gathers problems from every section instead of stopping at the first, and the links
 * between upgrades are checked only when the sections themselves gave no problem. A single problem
 * refuses the whole tree. An accepted list is sorted by id, after which child lists and root ids
 * are derived from the parent lists. Lookups by id and by icon name are binary searches, so each
 * change to the upgrades must end in the same sort and relink step.
 */
#include "progression/TechnologyTreeSettings.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Debug.h"
#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"

namespace TechnologyTree {

void IconsSettings::Add(IconImage icon) {
    // upper_bound gives the first icon whose name is greater, so an icon with an existing name
    // lands behind the earlier ones. The position is found before the icon is moved from, since
    // the search still reads its name.
    const auto at = std::upper_bound(iconsCollections.begin(), iconsCollections.end(), icon.name,
                                     [](const std::string& name, const IconImage& i) { return name < i.name; });
    iconsCollections.insert(at, std::move(icon));
}

std::vector<std::string> IconsSettings::GetAllIconsNames() const {
    std::vector<std::string> names;
    names.reserve(iconsCollections.size());
    for (const IconImage& icon : iconsCollections) names.push_back(icon.name);
    return names;
}

const IconsSettings::IconImage* IconsSettings::GetIconByName(std::string_view iconName) const {
    int low = 0;
    // The bounds are signed on purpose: an empty list gives high = -1 and the loop is skipped, and
    // a search below the first icon may also end at -1. An unsigned bound would wrap around there.
    int high = static_cast<int>(iconsCollections.size()) - 1;
    while (high >= low) {
        const int mid = low + (high - low) / 2;
        const IconImage& icon = iconsCollections[static_cast<std::size_t>(mid)];
        if (icon.name == iconName) return &icon;
        if (std::string_view(icon.name) < iconName) {
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    engine::Debug::LogWarning(fmt::format("Can't find icon for name: {}", iconName));
    return nullptr;
}

std::string EffectsSettings::GetEffectKeyByTypeName(std::string_view effectType) const {
    // Entries are filed under their type name by EffectsSettings::Add, so that name is the search
    // key. The view is copied because the list's key type is std::string.
    const EffectInfo* info = effectsCollection.BinarySearch(std::string(effectType));
    return info != nullptr ? info->InfoKey() : std::string();
}

const TechnologyTreeSettings& TechnologyTreeSettings::Instance() {
    // A function-local static is initialised once, on the first call, even with several threads.
    // When no reader can be had the tree is empty and its Problems() list is empty too, so that
    // list alone does not tell a loaded tree from an absent one.
    static const TechnologyTreeSettings instance = [] {
        std::optional<engine::SettingsReader> reader = engine::SettingsAssets::Default().Reader(kAssetName);
        return reader ? Read(*reader) : TechnologyTreeSettings{};
    }();
    return instance;
}

namespace {

// Returns nothing only when no node can be made: the entry is not an object or has no id. Other
// damage is added to the problems and the node is still returned, so one pass reports as much as
// possible. The damaged node is never used, because Read refuses the tree once any problem exists.
std::optional<UpgradeNode> ReadTreeUpgrade(const nlohmann::json& data, const std::string& file,
                                           const std::string& source, int generation,
                                           std::vector<std::string>& problems) {
    if (!data.is_object()) {
        problems.push_back(fmt::format("{}: an upgrade should be an object", source));
        return std::nullopt;
    }
    engine::SettingsReader reader(data, file + " " + source);
    const int warningsBefore = reader.Warnings();
    // Checked apart from the read below, so that a missing id is reported and does not become an
    // upgrade with the fallback id -1.
    if (!reader.Has("upgradeId")) {
        problems.push_back(fmt::format("{}: an upgrade needs its \"upgradeId\"", source));
        return std::nullopt;
    }
    UpgradeNode node(reader.Get<int>("upgradeId", -1));
    node.SetGeneration(generation);
    node.SetNameKey(reader.Get<std::string>("nameKey", ""));
    node.SetUpgradePointsCost(reader.Get<int>("upgradePointsCost", 1, 1, 100));
    node.SetIconName(reader.Get<std::string>("iconName", ""));
    const std::string type = reader.Get<std::string>("currentType", "NORMAL");
    // NORMAL sets nothing, so the node keeps the type it was constructed with. Any other word is a
    // problem rather than a silent NORMAL.
    if (type == "SPECIAL") {
        node.SetUpgradeType(UpgradeType::SPECIAL);
    } else if (type != "NORMAL") {
        problems.push_back(fmt::format("{}: \"currentType\" is \"{}\", not NORMAL or SPECIAL", source, type));
    }
    for (int parent : reader.Get<std::vector<int>>("requiredUpgradesIds", {})) node.AddRequiredUpgradeId(parent);
    const std::vector<float> position = reader.Get<std::vector<float>>("editorPosition", {0.0f, 0.0f, 0.0f});
    // The length must be checked before the three elements are indexed.
    if (position.size() == 3) {
        node.SetEditorPosition({position[0], position[1], position[2]});
    } else {
        problems.push_back(fmt::format("{}: \"editorPosition\" should hold three numbers", source));
    }
    const nlohmann::json* effects = reader.Raw("effects");
    // The list has to be there, but it may be empty: the loop then does not run and the upgrade
    // simply has no effects.
    if (effects == nullptr || !effects->is_array()) {
        problems.push_back(fmt::format("{}: an upgrade needs a list of \"effects\"", source));
    } else {
        for (std::size_t i = 0; i < effects->size(); ++i) {
            std::string problem;
            if (auto effect = UpgradeEffectBase::FromJson((*effects)[i], problem)) {
                node.AddEffect(std::move(effect));
            } else {
                // The message carries both positions, for example "generations[1][0] effects[2]:
                // ...", which leads straight to the entry in the file.
                problems.push_back(fmt::format("{} effects[{}]: {}", source, i, problem));
            }
        }
    }
    // Runs after the last field has been read and before the count is compared, so that warnings
    // raised here also mark the upgrade as damaged.
    reader.ReportUnknownFields();
    if (reader.Warnings() != warningsBefore) {
        problems.push_back(fmt::format("{}: upgrade {} has damaged fields", source, node.UpgradeId()));
    }
    return node;
}

}  // namespace

TechnologyTreeSettings TechnologyTreeSettings::Read(engine::SettingsReader& reader) {
    TechnologyTreeSettings settings;
    std::vector<std::string> problems;
    const std::string& source = reader.Source();

    // A missing list is accepted as empty, unlike the icons, effects and generations below, which
    // must be lists. Repeated modes are stored as often as they are given.
    for (const std::string& name : reader.Get<std::vector<std::string>>("startingModes", {})) {
        if (std::optional<NodeModeType> mode = NodeModeTypeFromString(name)) {
            settings.startingModes.push_back(*mode);
        } else {
            problems.push_back(fmt::format("starting mode \"{}\" is not a node mode", name));
        }
    }
    if (const nlohmann::json* icons = reader.Raw("icons"); icons != nullptr && icons->is_array()) {
        for (const nlohmann::json& icon : *icons) {
            // Two entries in total plus both names present means exactly these fields and no
            // others. The order of the tests matters: each name is confirmed before it is indexed,
            // because indexing a const JSON object with an absent key is undefined.
            if (icon.is_object() && icon.size() == 2 && icon.contains("name") && icon["name"].is_string() &&
                icon.contains("sprite") && icon["sprite"].is_string()) {
                settings.icons.Add({icon["name"].get<std::string>(), icon["sprite"].get<std::string>()});
            } else {
                // Doubled braces are fmt's escape for literal ones, so the message shows {"name",
                // "sprite"}.
                problems.push_back(fmt::format("an icon should be {{\"name\", \"sprite\"}}, not {}", icon.dump()));
            }
        }
    } else {
        problems.push_back(std::string("field \"icons\" should be a list of icons"));
    }
    if (const nlohmann::json* effects = reader.Raw("effects"); effects != nullptr && effects->is_array()) {
        const std::vector<std::string_view>& kinds = UpgradeEffectBase::AllTypeNames();
        for (const nlohmann::json& info : *effects) {
            const bool shaped = info.is_object() && info.size() == 2 && info.contains("effectTypeName") &&
                                info["effectTypeName"].is_string() && info.contains("infoKey") &&
                                info["infoKey"].is_string();
            if (!shaped) {
                problems.push_back(
                    fmt::format("an effect description should be {{\"effectTypeName\", "
                                "\"infoKey\"}}, not {}",
                                info.dump()));
                continue;
            }
            const std::string typeName = info["effectTypeName"].get<std::string>();
            // Only names that UpgradeEffectBase::FromJson can build are accepted. The reverse is
            // not checked: a kind without a description passes.
            if (std::find(kinds.begin(), kinds.end(), typeName) == kinds.end()) {
                problems.push_back(fmt::format("unknown effect type \"{}\" in the descriptions", typeName));
                continue;
            }
            settings.effects.Add(EffectInfo(typeName, info["infoKey"].get<std::string>()));
        }
    } else {
        problems.push_back(std::string("field \"effects\" should be a list of effect descriptions"));
    }

    std::vector<UpgradeNode> upgrades;
    const nlohmann::json* generations = reader.Raw("generations");
    if (generations == nullptr || !generations->is_array()) {
        problems.push_back(std::string("field \"generations\" should be a list of lists of upgrades"));
    } else {
        // The position in the outer list becomes the generation of its upgrades, counted from 0.
        // An empty inner list still uses up a number: with lists 0, 1 (empty) and 2, an upgrade in
        // list 2 whose only parent is a root gets depth 1 in Validate and is refused.
        for (std::size_t g = 0; g < generations->size(); ++g) {
            const nlohmann::json& generation = (*generations)[g];
            if (!generation.is_array()) {
                problems.push_back(fmt::format("generations[{}] should be a list of upgrades", g));
                continue;
            }
            for (std::size_t i = 0; i < generation.size(); ++i) {
                const std::string where = fmt::format("generations[{}][{}]", g, i);
                if (auto node = ReadTreeUpgrade(generation[i], source, where, static_cast<int>(g), problems)) {
                    upgrades.push_back(std::move(*node));
                }
            }
        }
    }
    reader.ReportUnknownFields();

    // Skipped when reading already failed. An upgrade dropped above would otherwise make its
    // children look as if their parent were not in the tree.
    if (problems.empty()) problems = Validate(upgrades, settings.icons);
    if (!problems.empty()) {
        for (const std::string& problem : problems) engine::SettingsReader::Warn(source, problem);
        engine::SettingsReader::Warn(source, "the technology tree is refused; it reads as empty");
        // Starts from a fresh object, so icons, effects and modes that were read correctly are
        // dropped as well. Only the problems are carried over, and they are moved after the loop
        // above has logged them.
        TechnologyTreeSettings refused;
        refused.problems = std::move(problems);
        return refused;
    }
    settings.technlogyUpgradesDefinitions = std::move(upgrades);
    // Must follow the move: until it runs the upgrades are in file order, without root ids, and
    // GetUpgradeNodeById cannot search them.
    settings.HandleUpgradesCollectionChanged();
    return settings;
}

// Works in stages, each relying on the one before: ids and icons, then parents that exist, then
// cycles, then generations. A missing parent or a cycle ends the check early, because the later
// stages would have no sound depths to compare.
std::vector<std::string> TechnologyTreeSettings::Validate(const std::vector<UpgradeNode>& upgrades,
                                                          const IconsSettings& icons) {
    std::vector<std::string> problems;
    // Maps an id to the index of its first appearance; emplace leaves an existing entry alone.
    // Later appearances are reported once and stay unmarked in `counted`, which keeps them out of
    // the remaining checks.
    std::unordered_map<int, std::size_t> firstOf;
    std::vector<bool> counted(upgrades.size(), false);
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        const UpgradeNode& node = upgrades[i];
        const auto [at, added] = firstOf.emplace(node.UpgradeId(), i);
        if (!added) {
            problems.push_back(fmt::format("upgrade {} appears a second time (generations {} and {})", node.UpgradeId(),
                                           upgrades[at->second].Generation(), node.Generation()));
            continue;
        }
        counted[i] = true;
        const auto& list = icons.IconsCollections();
        // Needs the name order that IconsSettings::Add keeps. lower_bound returns the first name
        // not less than the wanted one, which may be a different name, hence the comparison that
        // follows.
        const auto icon = std::lower_bound(
            list.begin(), list.end(), node.IconName(),
            [](const IconsSettings::IconImage& image, const std::string& name) { return image.name < name; });
        if (icon == list.end() || icon->name != node.IconName()) {
            problems.push_back(fmt::format("upgrade {} names the icon \"{}\", which is not listed", node.UpgradeId(),
                                           node.IconName()));
        }
    }
    bool linked = true;
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        if (!counted[i]) continue;
        for (int parent : upgrades[i].RequiredUpgradesIds()) {
            if (firstOf.find(parent) == firstOf.end()) {
                problems.push_back(fmt::format("upgrade {} needs upgrade {}, which is not in the tree",
                                               upgrades[i].UpgradeId(), parent));
                linked = false;
            }
        }
    }
    // The walk below looks parents up with firstOf.at, which throws for an id that is not in the
    // map.
    if (!linked) return problems;

    // Generations along the longest line of parents. Reaching an upgrade whose own line is still
    // being followed closes a cycle: the open line from that upgrade on is the cycle.
    enum class Visit : std::uint8_t { NEW, OPEN, DONE };
    std::vector<Visit> visit(upgrades.size(), Visit::NEW);
    std::vector<int> depth(upgrades.size(), 0);
    // Indexes of the OPEN upgrades, from the one the walk started at to the current one.
    std::vector<std::size_t> line;
    std::vector<int> onCycle;
    // The lambda gets itself as `self` because it cannot use its own name while its return type
    // and captures are being set up. Finished depths are kept, so each upgrade's parents are
    // walked only once however many children lead to it.
    auto depthOf = [&](auto& self, std::size_t index) -> int {
        if (visit[index] == Visit::DONE) return depth[index];
        if (visit[index] == Visit::OPEN) {
            // If 1 needs 2, 2 needs 3 and 3 needs 2, the line holds 1, 2, 3 when 2 is reached
            // again. Only 2 and 3 are noted, since 1 merely leads into the cycle. The 0 returned
            // is a filler: no depth is used once a cycle has been found.
            for (auto at = std::find(line.begin(), line.end(), index); at != line.end(); ++at) {
                onCycle.push_back(upgrades[*at].UpgradeId());
            }
            return 0;
        }
        visit[index] = Visit::OPEN;
        line.push_back(index);
        // Starting at -1 gives an upgrade without parents depth 0. Parents at depths 0 and 2 put
        // their child at 3.
        int deepest = -1;
        for (int parent : upgrades[index].RequiredUpgradesIds()) {
            deepest = std::max(deepest, self(self, firstOf.at(parent)));
        }
        line.pop_back();
        visit[index] = Visit::DONE;
        depth[index] = deepest + 1;
        return depth[index];
    };
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        if (counted[i]) depthOf(depthOf, i);
    }
    if (!onCycle.empty()) {
        // An upgrade on two cycles is noted twice, and unique removes only neighbouring
        // duplicates, so the ids are sorted first. All cycles share one message.
        std::sort(onCycle.begin(), onCycle.end());
        onCycle.erase(std::unique(onCycle.begin(), onCycle.end()), onCycle.end());
        problems.push_back(fmt::format("upgrades {} lead back to themselves through their parents (a cycle)",
                                       fmt::join(onCycle, ", ")));
        return problems;
    }
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        // Depth comes from the parent links alone, not from the parents' stated generations, so
        // one misplaced upgrade does not make its correctly placed children fail too.
        if (counted[i] && depth[i] != upgrades[i].Generation()) {
            problems.push_back(fmt::format("upgrade {} stands in generation {}, its parents put it in generation {}",
                                           upgrades[i].UpgradeId(), upgrades[i].Generation(), depth[i]));
        }
    }
    return problems;
}

// Needs the upgrades sorted by id. The pointer leads into the vector, so adding, removing or
// sorting upgrades makes it unusable.
const UpgradeNode* TechnologyTreeSettings::GetUpgradeNodeById(int id) const {
    int low = 0;
    int high = static_cast<int>(technlogyUpgradesDefinitions.size()) - 1;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const UpgradeNode& node = technlogyUpgradesDefinitions[static_cast<std::size_t>(mid)];
        if (node.UpgradeId() == id) return &node;
        // Equality has already returned, so this is in effect a plain "greater than".
        if (node.UpgradeId() >= id) {
            high = mid - 1;
        } else {
            low = mid + 1;
        }
    }
    return nullptr;
}

// Keeps the order and repetitions of `ids` but skips unknown ones, so the result can be shorter
// and its positions need not match those of `ids`.
std::vector<const UpgradeNode*> TechnologyTreeSettings::GetUpgradesNodesByIds(const std::vector<int>& ids) const {
    std::vector<const UpgradeNode*> nodes;
    for (int id : ids) {
        if (const UpgradeNode* node = GetUpgradeNodeById(id)) nodes.push_back(node);
    }
    return nodes;
}

// Scans the upgrades afresh; HandleUpgradesCollectionChanged stores the outcome for RootIds().
std::vector<int> TechnologyTreeSettings::GetRootUpgradesIds() const {
    std::vector<int> ids;
    for (const UpgradeNode& node : technlogyUpgradesDefinitions) {
        if (node.RequiredUpgradesIds().empty()) ids.push_back(node.UpgradeId());
    }
    return ids;
}

// Validate is not run here, so unique ids and existing parents are up to the caller.
void TechnologyTreeSettings::AddTechnologyUpgrade(UpgradeNode upgradeNode) {
    technlogyUpgradesDefinitions.push_back(std::move(upgradeNode));
    HandleUpgradesCollectionChanged();
}

void TechnologyTreeSettings::RemoveTechnologyUpgrade(int targetId) {
    // The id is taken out of the other upgrades before the entry is erased. If 5 needs only 3,
    // removing 3 leaves 5 without parents, and the refresh at the end then lists it as a root.
    for (UpgradeNode& node : technlogyUpgradesDefinitions) {
        node.RemoveUnlockedUpgradeId(targetId);
        node.RemoveRequiredUpgradeId(targetId);
    }
    const auto found = std::find_if(technlogyUpgradesDefinitions.begin(), technlogyUpgradesDefinitions.end(),
                                    [targetId](const UpgradeNode& node) { return node.IDEqual(targetId); });
    if (found != technlogyUpgradesDefinitions.end()) technlogyUpgradesDefinitions.erase(found);
    HandleUpgradesCollectionChanged();
}

void TechnologyTreeSettings::HandleUpgradesCollectionChanged() {
    // Sorting comes first: LinkChildren and GetRootUpgradesIds go through the upgrades in stored
    // order, which is what puts the child lists and root ids in id order.
    SortUpgradesCollection();
    LinkChildren();
    rootIds = GetRootUpgradesIds();
}

void TechnologyTreeSettings::SortUpgradesCollection() {
    std::stable_sort(technlogyUpgradesDefinitions.begin(), technlogyUpgradesDefinitions.end(),
                     [](const UpgradeNode& a, const UpgradeNode& b) { return a.UpgradeId() < b.UpgradeId(); });
}

void TechnologyTreeSettings::LinkChildren() {
    std::unordered_map<int, std::size_t> indexOf;
    for (std::size_t i = 0; i < technlogyUpgradesDefinitions.size(); ++i) {
        // Child lists are wholly derived, so they are emptied before being rebuilt; links from an
        // earlier run would otherwise remain.
        technlogyUpgradesDefinitions[i].ClearUnlockedUpgradesIds();
        indexOf.emplace(technlogyUpgradesDefinitions[i].UpgradeId(), i);
    }
    // Changing other elements during this loop is fine because the vector itself neither grows nor
    // shrinks. A parent id without an upgrade is passed over, which can occur after
    // AddTechnologyUpgrade.
    for (const UpgradeNode& child : technlogyUpgradesDefinitions) {
        for (int parent : child.RequiredUpgradesIds()) {
            const auto found = indexOf.find(parent);
            if (found != indexOf.end())
                technlogyUpgradesDefinitions[found->second].AddUnlockedUpgradeId(child.UpgradeId());
        }
    }
}

}  // namespace TechnologyTree
