/*
 * Reads the manager files of one scenario folder and cross-checks the ids and modes in them,
 * gathering problems in a Result instead of stopping at the first. Validate rejects an unusable
 * folder, then has a Checker read the mementos through a ScenarioWorkbench and run the side, map
 * and AI checks on those that were read. The Checker writes into the Result that Validate returns.
 * The file names filled in while reading are reused by the later checks, so reading has to come
 * first.
 */
#include "tools/authoring/ScenarioValidator.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "ai/AIManagerMemento.h"
#include "common/Constants.h"
#include "common/ManagersContentSetup.h"
#include "common/NodeModeType.h"
#include "engine/core/Debug.h"
#include "flow/CameraManagerMemento.h"
#include "flow/SaveLoadManager.h"
#include "flow/ScenarioDataManagerMemento.h"
#include "flow/TimeManagerMemento.h"
#include "scenarios/ScenarioFolderCheck.h"
#include "simulation/MapManager.h"
#include "simulation/MapManagerMemento.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/ParentsManagerMemento.h"
#include "tools/authoring/ScenarioWorkbench.h"

namespace {

namespace fs = std::filesystem;

// The reason the save code gives for a file it cannot read ("Memento file <path>: <why>").
class ReadReasons {
public:
    // Collects reasons by listening to the log for as long as the object lives. The prefix is
    // built from the path, so it must be the same path text the save code logs, or no line
    // matches.
    explicit ReadReasons(std::string path) : prefix(fmt::format("Memento file {}: ", path)) {
        // The listener captures this, which is why the class cannot be copied and why the
        // destructor must remove the listener. Info lines are skipped, and the prefix is cut off
        // so that only the reason remains.
        handle = engine::Debug::AddListener([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Info && line.rfind(prefix, 0) == 0)
                reasons.push_back(line.substr(prefix.size()));
        });
    }
    ~ReadReasons() { engine::Debug::RemoveListener(handle); }
    ReadReasons(const ReadReasons&) = delete;
    ReadReasons& operator=(const ReadReasons&) = delete;

    // The first matching line wins; the general text covers a read that failed without logging a
    // matching line.
    std::string Text() const { return reasons.empty() ? std::string("the file cannot be read") : reasons.front(); }

private:
    std::string prefix;
    std::vector<std::string> reasons;
    int handle = 0;
};

// Gives the mode's name with its number, or the bare number with a note when no listed mode has
// that value, so a damaged file still yields a readable message.
std::string ModeText(int mode) {
    for (NodeModeType type : kAllNodeModeTypes) {
        if (static_cast<int>(type) == mode) return fmt::format("{} ({})", ToString(type), mode);
    }
    return fmt::format("{} (no such mode)", mode);
}

// A mode counts as usable only if the node content settings hold a profile for it. Negative values
// are turned down before the lookup.
bool HasProfile(int mode) {
    if (mode < 0) return false;
    return MapManager::GetNodeContentSettings().GetNodeProfileByModeType(static_cast<NodeModeType>(mode)) != nullptr;
}

// Holds references to the workbench and the result, so both must outlive it. The checks only
// append problems and set counts; none of them changes the mementos.
class Checker {
public:
    Checker(ScenarioWorkbench& bench, const fs::path& folder, ScenarioValidator::Result& result)
        : bench(bench), folder(folder), result(result) {}

    // Reads one manager's memento and returns none after adding a problem. The three failures are
    // kept apart: no configured file name, no file on disk, and a file the save code rejects.
    // fileName is an output that is set even when reading fails later, because callers use it in
    // their own messages.
    template <class U>
    std::optional<U> Read(std::string_view managerType, std::string& fileName) {
        fileName = bench.FileNameOf(managerType);
        if (fileName.empty()) {
            Problem(std::string(managerType),
                    fmt::format("has no save file name in {}", ManagersContentSetup::kAssetName));
            return std::nullopt;
        }
        // The save manager takes the base name without the extension, while problems show the full
        // file name, hence the two forms.
        const std::string baseName = bench.SaveFileName(managerType);
        const std::string path = bench.Saves().GetMementoFilePath(baseName, folder.string());
        std::error_code error;
        if (!fs::exists(path, error)) {
            Problem(fileName, "is missing");
            return std::nullopt;
        }
        // The listener has to be in place before the read starts, since the reason exists only as
        // a log line written during it.
        ReadReasons reasons(path);
        std::optional<U> memento = bench.Saves().GetSavedManagerMemento<U>(baseName, folder.string());
        if (!memento) Problem(fileName, fmt::format("cannot be read: {}", reasons.Text()));
        return memento;
    }

    void Problem(const std::string& file, const std::string& what) { result.problems.push_back({file, what}); }

    // Checks the sides on their own, without the map. A repeated side is reported but still has
    // its modes checked, and it still counts in result.sides, which is the raw size of the list.
    void CheckParents(const ParentsManagerMemento& parents, const std::string& file) {
        std::unordered_set<int> seen;
        for (const NodeParent* parent : parents.ParentsCollectionSaved()) {
            if (!seen.insert(parent->ID()).second) Problem(file, fmt::format("side {} is listed twice", parent->ID()));
            for (NodeModeType mode : parent->ModifiersValues().AvailableModes()) {
                if (!HasProfile(static_cast<int>(mode))) {
                    Problem(file, fmt::format("side {} may buy the mode {}, which has no profile in {}", parent->ID(),
                                              ModeText(static_cast<int>(mode)), NodeContentSettings::kAssetName));
                }
            }
        }
        // seen is complete only after the loop, so the two required sides can be looked up only
        // here.
        if (!seen.count(Constants::NODE_NEUTRAL_PARENT_ID)) Problem(file, "has no neutral side (id 0)");
        if (!seen.count(Constants::NODE_PLAYER_PARENT_ID)) Problem(file, "has no player side (id 1)");
        result.sides = static_cast<int>(parents.ParentsCollectionSaved().size());
        result.computerSides = static_cast<int>(
            std::count_if(parents.ParentsCollectionSaved().begin(), parents.ParentsCollectionSaved().end(),
                          [](const NodeParent* parent) { return !parent->IsPlayerOrNeutralParent(); }));
    }

    // Compares the map with the sides, then the nodes with the connections, in both directions
    // each time. parents may be null when its file could not be read; the side checks are then
    // skipped and the rest still runs.
    void CheckMap(const MapManagerMemento& map, const std::string& file, const ParentsManagerMemento* parents,
                  const std::string& parentsFile) {
        std::unordered_map<int, const NodeParent*> sides;
        std::unordered_map<int, int> listedBy;  // node id -> side listing it
        if (parents != nullptr) {
            for (const NodeParent* parent : parents->ParentsCollectionSaved()) {
                sides.emplace(parent->ID(), parent);
                for (int nodeId : parent->NodesIdCollection()) {
                    // emplace keeps the first side that lists a node. If side 1 and then side 2
                    // list node 7, the entry stays 1 and the problem names both. The same side
                    // listing a node again is not reported, because the stored id equals its own.
                    auto [it, fresh] = listedBy.emplace(nodeId, parent->ID());
                    if (!fresh && it->second != parent->ID()) {
                        Problem(parentsFile, fmt::format("node {} is listed by side {} and by side {}", nodeId,
                                                         it->second, parent->ID()));
                    }
                }
            }
        }

        std::unordered_map<int, const MapNode*> nodes;
        for (const MapNode* node : map.MapNodesSave()) {
            // The first node with an id is kept and later ones are skipped, so the connection
            // checks below work with the first node's list.
            if (!nodes.emplace(node->NodeId(), node).second) {
                Problem(file, fmt::format("node id {} is used twice", node->NodeId()));
                continue;
            }
            const int mode = static_cast<int>(node->Values().ProfileModeType());
            if (!HasProfile(mode)) {
                Problem(file, fmt::format("node {} is in the mode {}, which has no profile in {}", node->NodeId(),
                                          ModeText(mode), NodeContentSettings::kAssetName));
            }
            // Without the sides there is nothing to compare the owner with; the mode check above
            // does not need them.
            if (parents == nullptr) continue;
            if (!sides.count(node->ParentId())) {
                Problem(file, fmt::format("node {} belongs to side {}, which {} does not have", node->NodeId(),
                                          node->ParentId(), parentsFile));
                continue;
            }
            // Ownership is stored twice, in the node and in the side's list, and both must agree.
            // A node that no side lists fails here as well.
            auto listed = listedBy.find(node->NodeId());
            if (listed == listedBy.end() || listed->second != node->ParentId()) {
                Problem(file, fmt::format("node {} belongs to side {}, but {} does not list it for that side",
                                          node->NodeId(), node->ParentId(), parentsFile));
            }
        }
        // The opposite direction: a side's list may name a node the map lacks, which the loop over
        // the map's nodes cannot notice. With no sides read, listedBy is empty and this does
        // nothing.
        for (const auto& [nodeId, sideId] : listedBy) {
            if (!nodes.count(nodeId)) {
                Problem(parentsFile,
                        fmt::format("side {} lists node {}, which {} does not have", sideId, nodeId, file));
            }
        }
        result.nodes = static_cast<int>(map.MapNodesSave().size());

        std::unordered_map<int, const MapConnection*> connections;
        std::unordered_set<long long> pairs;
        for (const MapConnection* connection : map.MapConnectionsSave()) {
            const int id = connection->ID();
            if (!connections.emplace(id, connection).second) {
                Problem(file, fmt::format("connection id {} is used twice", id));
                continue;
            }
            const int first = connection->FirstNodeId();
            const int second = connection->SecondNodeId();
            // Both ends are checked before moving on, so a connection with two missing nodes gives
            // two problems.
            bool endsKnown = true;
            for (int end : {first, second}) {
                if (!nodes.count(end)) {
                    Problem(file, fmt::format("connection {} joins node {}, which the map does not have", id, end));
                    endsKnown = false;
                }
            }
            if (first == second) {
                Problem(file, fmt::format("connection {} joins node {} to itself", id, first));
                continue;
            }
            // Packs the pair into one number, smaller id in the upper 32 bits and larger id in the
            // lower, so direction does not matter: 3-7 and 7-3 both give 3 * 2^32 + 7 =
            // 12884901895. The cast to unsigned keeps a negative id from spreading its sign bits
            // over the upper half.
            const long long key = (static_cast<long long>(std::min(first, second)) << 32) ^
                                  static_cast<long long>(static_cast<unsigned>(std::max(first, second)));
            if (!pairs.insert(key).second) {
                Problem(file, fmt::format("connection {} joins nodes {} and {}, which another connection already joins",
                                          id, first, second));
            }
            // nodes.at throws for an unknown id, so connections with a missing end must stop here.
            // Their pair has already been recorded, so a duplicate of them is still found.
            if (!endsKnown) continue;
            for (int end : {first, second}) {
                const std::vector<int>& listed = nodes.at(end)->ConnectionsIds();
                if (std::find(listed.begin(), listed.end(), id) == listed.end()) {
                    Problem(file,
                            fmt::format("connection {} is missing from the connection list of its node {}", id, end));
                }
            }
        }
        // The reverse of the check above: each id in a node's own list must exist and have that
        // node as one of its ends. If node 4 lists connection 9, which joins 5 and 6, the second
        // branch reports it.
        for (const auto& [nodeId, node] : nodes) {
            for (int connectionId : node->ConnectionsIds()) {
                auto it = connections.find(connectionId);
                if (it == connections.end()) {
                    Problem(file, fmt::format("node {} lists connection {}, which the map does not have", nodeId,
                                              connectionId));
                } else if (it->second->FirstNodeId() != nodeId && it->second->SecondNodeId() != nodeId) {
                    Problem(file,
                            fmt::format("node {} lists connection {}, which does not touch it", nodeId, connectionId));
                }
            }
        }
        result.connections = static_cast<int>(map.MapConnectionsSave().size());
    }

    // Reports settings whose side is not among the computer sides, which includes settings for the
    // player, the neutral side or an unknown id. A computer side without settings is not reported.
    void CheckAI(const AIManagerMemento& ai, const std::string& file, const ParentsManagerMemento& parents,
                 const std::string& parentsFile) {
        std::unordered_set<int> computerSides;
        for (const NodeParent* parent : parents.ParentsCollectionSaved()) {
            if (!parent->IsPlayerOrNeutralParent()) computerSides.insert(parent->ID());
        }
        for (const auto& entry : ai.SettingsSave().ParentsActorsSettings()) {
            if (!computerSides.count(entry->ParentId())) {
                Problem(file, fmt::format("holds settings for side {}, which is not a computer side of {}",
                                          entry->ParentId(), parentsFile));
            }
        }
    }

private:
    ScenarioWorkbench& bench;
    fs::path folder;
    ScenarioValidator::Result& result;
};

}  // namespace

// Returns the problems along with the counts. After an early return, or when a file was not read,
// the counts that depend on it stay 0, so they mean something only for files that were read.
ScenarioValidator::Result ScenarioValidator::Validate(const fs::path& scenarioFolder) {
    Result result;
    std::error_code error;
    if (!fs::is_directory(scenarioFolder, error)) {
        result.problems.push_back({"", "is not a scenario folder"});
        return result;
    }
    ScenarioWorkbench bench;
    // A folder larger than the game takes is not read further: reading it is what must not
    // happen.
    const std::string mapFileName = bench.SaveFileName("MapManager");
    // With no configured map file name the path stays empty instead of being built from an empty
    // name; Checker::Read reports the missing name later.
    const std::string mapPath =
        mapFileName.empty() ? std::string() : bench.Saves().GetMementoFilePath(mapFileName, scenarioFolder.string());
    if (std::optional<std::string> tooLarge = ScenarioFolderCheck::SizeRefusal(scenarioFolder.string(), mapPath)) {
        result.problems.push_back({"", fmt::format("is refused: {}", *tooLarge)});
        return result;
    }
    Checker checker(bench, scenarioFolder, result);
    std::string parentsFile, mapFile, aiFile, clockFile, rewardsFile, cameraFile;
    std::optional<ParentsManagerMemento> parents = checker.Read<ParentsManagerMemento>("ParentsManager", parentsFile);
    std::optional<MapManagerMemento> map = checker.Read<MapManagerMemento>("MapManager", mapFile);
    std::optional<AIManagerMemento> ai = checker.Read<AIManagerMemento>("AIManager", aiFile);
    // These three mementos are read only to prove that they can be; no other file is compared with
    // them, so the returned values are dropped and just the problems remain.
    checker.Read<TimeManagerMemento>("TimeManager", clockFile);
    checker.Read<ScenarioDataManagerMemento>("ScenarioDataManager", rewardsFile);
    checker.Read<CameraManagerMemento>("CameraManager", cameraFile);

    // Each check runs on what was read, so one damaged file does not hide problems in the others.
    // The map can be checked without the sides, but the AI settings cannot, as they are judged
    // only against the sides.
    if (parents) checker.CheckParents(*parents, parentsFile);
    if (map) checker.CheckMap(*map, mapFile, parents ? &*parents : nullptr, parentsFile);
    if (ai && parents) checker.CheckAI(*ai, aiFile, *parents, parentsFile);
    return result;
}
