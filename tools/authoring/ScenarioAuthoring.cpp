/*
 * Turns a layout into a saved scenario folder. AuthorFile reads the layout and passes it to
 * Author, which seeds the random source, sets up a workbench, builds sides, nodes, connections and
 * star times, and then replaces the folder and saves. The order is fixed by the data: nodes join
 * parents that BuildSides created, and connections index the node list that BuildNodes filled.
 * Problems met while building are logged and remembered in a flag, so one run can report several
 * of them before Author stops short of the folder.
 */
#include "tools/authoring/ScenarioAuthoring.h"

#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ai/AIManager.h"
#include "common/Constants.h"
#include "common/ManagersContentSetup.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "flow/SaveLoadManager.h"
#include "flow/ScenarioDataManager.h"
#include "simulation/MapManager.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/NodeParent.h"
#include "simulation/ParentsContentSettings.h"
#include "simulation/ParentsManager.h"
#include "tools/authoring/ScenarioWorkbench.h"

namespace {

namespace fs = std::filesystem;

// Author goes through this list twice: before building, to see that each manager has a save file
// name, and after saving, to see that each file exists.
constexpr std::string_view kScenarioManagers[] = {"ParentsManager", "MapManager",          "AIManager",
                                                  "TimeManager",    "ScenarioDataManager", "CameraManager"};

// The palette's colours that neither the neutral side nor the player wears, in palette order.
std::vector<const ParentsContentSettings::ParentColorValue*> ComputerColours() {
    const ParentsContentSettings& palette = ParentsContentSettings::Instance();
    std::vector<const ParentsContentSettings::ParentColorValue*> colours;
    for (const auto& colour : palette.ParentsColorsDefinitions()) {
        if (colour.ColorLabel() == palette.NeutralParentColorLabel() ||
            colour.ColorLabel() == palette.PlayerParentColorLabel()) {
            continue;
        }
        colours.push_back(&colour);
    }
    return colours;
}

// The folder may be replaced when it is missing or holds only memento files.
bool CheckReplaceable(const fs::path& folder, const std::string& extension) {
    // With an error_code the calls it is passed to report failure through this value instead of
    // throwing.
    std::error_code error;
    if (!fs::exists(folder, error)) return true;
    if (!fs::is_directory(folder, error)) {
        engine::Debug::LogError(
            fmt::format("Scenario folder {}: exists and is not a folder; nothing written", folder.string()));
        return false;
    }
    // If the folder cannot be opened, this yields an end iterator and the body does not run; the
    // test after the loop then reports the reason.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        // The first entry that does not fit decides: a subfolder is refused as much as a foreign
        // extension. The extension is compared with its leading dot, as path::extension returns
        // it.
        if (!entry.is_regular_file(error) || entry.path().extension() != extension) {
            engine::Debug::LogError(
                fmt::format("Scenario folder {}: holds {}, which is not a scenario file; refusing "
                            "to replace it, nothing written",
                            folder.string(), entry.path().filename().string()));
            return false;
        }
    }
    if (error) {
        engine::Debug::LogError(
            fmt::format("Scenario folder {}: cannot be listed ({})", folder.string(), error.message()));
        return false;
    }
    return true;
}

// Deletes the folder with everything in it and creates it again, along with parents that do not
// exist yet. A folder that is not there counts as already removed. It does not look at the
// contents, so CheckReplaceable has to pass first.
bool EmptyFolder(const fs::path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    // Creating only after a clean removal keeps the first error in place for the message.
    if (!error) fs::create_directories(folder, error);
    if (error) {
        engine::Debug::LogError(
            fmt::format("Scenario folder {}: cannot be emptied ({})", folder.string(), error.message()));
        return false;
    }
    return true;
}

// Sides, with their colours, modes, perks and AI settings, as the editor's parents and AI
// bookmarks would leave them.
bool BuildSides(ScenarioWorkbench& bench, const ScenarioLayout& layout, const std::string& source) {
    const ParentsContentSettings& palette = ParentsContentSettings::Instance();
    const std::vector<const ParentsContentSettings::ParentColorValue*> colours = ComputerColours();
    // The neutral side is not among layout.sides, so its perks are set here, before BuildNodes
    // adds nodes to it.
    if (NodeParent* neutral = bench.Parents().GetParentByID(Constants::NODE_NEUTRAL_PARENT_ID)) {
        neutral->ModifiersValues() = layout.neutralPerks;
    }
    bool ok = true;
    for (std::size_t i = 0; i < layout.sides.size(); ++i) {
        const ScenarioLayout::Side& side = layout.sides[i];
        // The call takes no id, so the sides have to be created in layout order for the new parent
        // to be found under side.id; ReadSides numbers them in that same order.
        bench.Parents().CreateNewParent();
        NodeParent* parent = bench.Parents().GetParentByID(side.id);
        if (parent == nullptr) {
            engine::Debug::LogError(fmt::format("Layout {}: side {} could not be created", source, side.id));
            return false;
        }
        // A side without a label takes the computer colour at its own position, not the next
        // unused one: the third side gets the third colour even if the first two named theirs.
        // With only two computer colours, i = 2 finds nothing and the side is reported.
        const ParentsContentSettings::ParentColorValue* colour = side.colorLabel.empty()
                                                                     ? (i < colours.size() ? colours[i] : nullptr)
                                                                     : palette.GetParentColorByLabel(side.colorLabel);
        if (colour == nullptr) {
            engine::Debug::LogError(
                side.colorLabel.empty()
                    ? fmt::format("Layout {}: field \"sides[{}]\" needs a \"color\": the palette has no colour left",
                                  source, i)
                    : fmt::format("Layout {}: field \"sides[{}].color\" is \"{}\", which the palette {} does not have "
                                  "(colours: {})",
                                  source, i, side.colorLabel, ParentsContentSettings::kAssetName,
                                  fmt::join(palette.GetAllColorsLabels(), ", ")));
            ok = false;
            continue;
        }
        parent->Settings() = ParentSettings(colour->ParentColor(), colour->FontColor(), colour->ShieldsColor());
        ParentValues& perks = parent->ModifiersValues();
        // The perks are assigned as a whole first and the modes after them; the other way round,
        // the modes held in side.perks would overwrite availableModes.
        perks = side.perks;
        perks.AvailableModes() = side.availableModes;
        // A mode without a profile clears ok but does not end the loop, so every such mode of the
        // side is listed.
        for (std::size_t m = 0; m < side.availableModes.size(); ++m) {
            if (MapManager::GetNodeContentSettings().GetNodeProfileByModeType(side.availableModes[m]) == nullptr) {
                engine::Debug::LogError(
                    fmt::format("Layout {}: field \"sides[{}].availableModes[{}]\" is {}, which "
                                "has no profile in {}",
                                source, i, m, ToString(side.availableModes[m]), NodeContentSettings::kAssetName));
                ok = false;
            }
        }
        bench.AI().Settings().GetParentAISettingsByParentId(side.id) = side.ai;
    }
    return ok;
}

// Creates the nodes in layout order and appends each to built, even one whose mode or charge is
// then reported. This keeps built[i] matched to layout.nodes[i], which Author needs when it turns
// a label into an index.
bool BuildNodes(ScenarioWorkbench& bench, const ScenarioLayout& layout, const std::string& source,
                std::vector<MapNode*>& built) {
    const NodeContentSettings& content = MapManager::GetNodeContentSettings();
    bool ok = true;
    for (std::size_t i = 0; i < layout.nodes.size(); ++i) {
        const ScenarioLayout::Node& planned = layout.nodes[i];
        NodeParent& parent = *bench.Parents().GetParentByID(planned.side);
        MapNode& node = bench.Map().CreateNode({planned.x, planned.y, Constants::DEFAULT_NODE_Z_POSITION}, parent);
        bench.Parents().AddNodeToParent(planned.side, node);
        built.push_back(&node);

        const bool neutral = planned.side == Constants::NODE_NEUTRAL_PARENT_ID;
        // A mode named in the layout wins. Without one, a neutral node takes the content settings'
        // default type and an owned node takes NORMAL.
        const NodeModeType mode = planned.mode.value_or(neutral ? content.DefaultType() : NodeModeType::NORMAL);
        const NodeProfileBase* profile = content.GetNodeProfileByModeType(mode);
        if (profile == nullptr) {
            engine::Debug::LogError(fmt::format("Layout {}: field \"nodes[{}].mode\" is {}, which has no profile in {}",
                                                source, i, ToString(mode), NodeContentSettings::kAssetName));
            ok = false;
            // Without a profile there are no limits to compare with; the node is already in built,
            // so later indices do not shift.
            continue;
        }
        // The profile has to be in place before the limits are read below, since they are the
        // limits for this mode.
        node.SetNodeModeProfile(profile);

        // Only an absent charge falls back to a default. A layout that says 0 gets 0, because
        // value_or looks at presence and not at the number.
        const int charge = planned.charge.value_or(neutral ? Constants::NODE_CREATE_DEFAULT_CHARGE
                                                           : Constants::NODE_WITH_PARENT_DEFAULT_CHARGE);
        // The limits as the battle will have them: joining its side put the side's perks on it.
        const int chargeLimit = node.Values().GetChargeMaxValue();
        const int shieldsLimit = node.Values().GetShieldsMaxValue();
        // A charge equal to the limit is accepted: with a limit of 50, 50 passes and 51 is
        // reported.
        if (charge > chargeLimit) {
            engine::Debug::LogError(
                fmt::format("Layout {}: field \"nodes[{}].charge\" is {}, above the {} that a node "
                            "of its side in the mode {} holds",
                            source, i, charge, chargeLimit, ToString(mode)));
            ok = false;
        }
        if (planned.shields > shieldsLimit) {
            engine::Debug::LogError(
                fmt::format("Layout {}: field \"nodes[{}].shields\" is {}, above the {} that a "
                            "node of its side in the mode {} holds",
                            source, i, planned.shields, shieldsLimit, ToString(mode)));
            ok = false;
        }
        node.Values().SetChargeValue(charge);
        node.Values().SetShieldsValue(planned.shields);
    }
    return ok;
}

}  // namespace

// Read has already logged each problem of the layout; the line added here names the folder that
// was left alone.
bool ScenarioAuthoring::AuthorFile(const fs::path& layoutFile, const fs::path& scenarioFolder) {
    std::optional<ScenarioLayout> layout = ScenarioLayout::Read(layoutFile);
    if (!layout) {
        engine::Debug::LogError(
            fmt::format("Layout {}: nothing written to {}", layoutFile.string(), scenarioFolder.string()));
        return false;
    }
    return Author(*layout, layoutFile.string(), scenarioFolder);
}

// Returns true only when each manager's file is found on disk after the save. The workbench lives
// for this one call.
bool ScenarioAuthoring::Author(const ScenarioLayout& layout, const std::string& source,
                               const fs::path& scenarioFolder) {
    // Seeded before the workbench is constructed, so that draws made during setup also start from
    // the layout's seed.
    engine::Random::Default().Seed(layout.seed);
    ScenarioWorkbench bench;
    // A missing file name has to surface here, while the old folder is still untouched.
    for (std::string_view type : kScenarioManagers) {
        if (bench.FileNameOf(type).empty()) {
            engine::Debug::LogError(fmt::format("Manager {} has no save file name in {}; nothing written", type,
                                                ManagersContentSetup::kAssetName));
            return false;
        }
    }
    bench.CreateNewScenario();
    // The committed files were authored with ids from the seeded random source.
    bench.Map().DrawMapIdsFrom(&engine::Random::Default());

    std::vector<MapNode*> nodes;
    bool ok = BuildSides(bench, layout, source);
    // BuildNodes is the left operand so that it runs, and logs its own problems, even after a
    // colour or mode problem in the sides. Written as ok && BuildNodes(...), it would be skipped.
    ok = BuildNodes(bench, layout, source, nodes) && ok;
    if (!ok) {
        engine::Debug::LogError(fmt::format("Layout {}: nothing written to {}", source, scenarioFolder.string()));
        return false;
    }
    // FindNode returns -1 for an unknown label, which the cast would turn into a huge index. A
    // layout given to Author must therefore have a node for both ends of each connection, as
    // ScenarioLayout::Parse ensures.
    for (const ScenarioLayout::Connection& connection : layout.connections) {
        bench.Map().CreateNewMapConnection(*nodes[static_cast<std::size_t>(layout.FindNode(connection.first))],
                                           *nodes[static_cast<std::size_t>(layout.FindNode(connection.second))]);
    }
    ScenarioDataManager& rewards = bench.ScenarioData();
    rewards.OneStarRewardData().SetTimeThreshold(layout.rewards.oneStarMs);
    rewards.TwoStarRewardData().SetTimeThreshold(layout.rewards.twoStarsMs);
    rewards.ThreeStarRewardData().SetTimeThreshold(layout.rewards.threeStarsMs);
    rewards.SetDevTime(layout.rewards.devTimeMs);

    // The order of the two calls matters: a folder that CheckReplaceable refuses never reaches
    // EmptyFolder. Both come after building, so a rejected layout leaves the earlier scenario in
    // place.
    if (!CheckReplaceable(scenarioFolder, bench.Saves().FileExtension()) || !EmptyFolder(scenarioFolder)) return false;
    bench.Save(scenarioFolder.string());
    // The folder was emptied just before, so a file found now was written by this save and is not
    // left over from an earlier run.
    for (std::string_view type : kScenarioManagers) {
        std::error_code error;
        if (!fs::is_regular_file(scenarioFolder / bench.FileNameOf(type), error)) {
            engine::Debug::LogError(
                fmt::format("Scenario folder {}: the {} file was not written", scenarioFolder.string(), type));
            return false;
        }
    }
    return true;
}
