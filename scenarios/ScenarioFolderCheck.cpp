/*
 * Decides whether a scenario folder may be loaded, answering with the reason for a refusal or with
 * none. SizeRefusal works on raw files: it compares file sizes, then streams the map's JSON
 * through MapListCounter, which builds no document. BattleRefusal works on mementos that are
 * already read, so it belongs after the size check. Neither changes the folder or keeps state
 * between calls.
 */
#include "scenarios/ScenarioFolderCheck.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "common/Constants.h"
#include "simulation/MapManagerMemento.h"
#include "simulation/ParentsManagerMemento.h"

namespace {

namespace fs = std::filesystem;

// Counts the elements of the map memento's two lists ("data" → "mapNodesSave" and
// "mapConnectionsSave") as the file streams by, and stops once either is past its limit.
// Anything else about the file is for the memento reader to judge.
class MapListCounter : public nlohmann::json_sax<nlohmann::json> {
public:
    std::size_t nodes = 0;
    std::size_t connections = 0;

    bool Over() const {
        // Strictly greater, so a map exactly at a limit passes and counting stops at the limit
        // plus one.
        return nodes > static_cast<std::size_t>(MapManagerMemento::MAX_NODES) ||
               connections > static_cast<std::size_t>(MapManagerMemento::MAX_CONNECTIONS);
    }

    bool null() override { return Element(); }
    bool boolean(bool) override { return Element(); }
    bool number_integer(number_integer_t) override { return Element(); }
    bool number_unsigned(number_unsigned_t) override { return Element(); }
    bool number_float(number_float_t, const string_t&) override { return Element(); }
    bool string(string_t&) override { return Element(); }
    bool binary(binary_t&) override { return Element(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        // Kept until the next container opens, when Open copies it into that container's Level;
        // later keys may then overwrite it.
        pendingKey = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Level {
        bool array;
        // The key this container stands under in its parent object.
        std::string key;
    };

    // An element of one of the two lists: the envelope, then "data", then the list.
    bool Element() {
        // In {"data":{"mapNodesSave":[{},{}]}} the levels are the envelope, "data" and the list,
        // so each {} arrives at depth 3 and nodes becomes 2. Values inside a node arrive at depth
        // 4 or more and are not counted.
        if (levels.size() == 3 && levels[2].array && levels[1].key == "data") {
            if (levels[2].key == "mapNodesSave") ++nodes;
            if (levels[2].key == "mapConnectionsSave") ++connections;
        }
        // Returning false makes the parser stop, so an oversized list is not read to its end.
        return !Over();
    }
    bool Open(bool array) {
        // Counted before the push, while the levels still describe the parent; afterwards the
        // container would be tested as its own element.
        if (!Element()) return false;
        levels.push_back({array, levels.empty() || levels.back().array ? std::string() : pendingKey});
        return true;
    }
    bool Close() {
        if (!levels.empty()) levels.pop_back();
        return true;
    }

    std::vector<Level> levels;
    std::string pendingKey;
};

}  // namespace

std::optional<std::string> ScenarioFolderCheck::SizeRefusal(const std::string& folder, const std::string& mapFilePath) {
    std::error_code error;
    // Looks at the folder's direct entries only. A folder that cannot be listed ends the loop and
    // yields no refusal here.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code sizeError;
        if (!it->is_regular_file(sizeError)) continue;
        const std::uintmax_t bytes = it->file_size(sizeError);
        // The error is tested first because a failed file_size returns the largest uintmax_t,
        // which would look like a huge file. A file of exactly 67108864 bytes passes.
        if (!sizeError && bytes > MAX_FILE_BYTES) {
            return fmt::format("its file {0} holds {1} bytes, above the limit of {2} bytes ({3} MiB) per file",
                               it->path().filename().string(), bytes, MAX_FILE_BYTES, MAX_FILE_BYTES / (1024 * 1024));
        }
    }
    if (mapFilePath.empty()) return std::nullopt;
    std::ifstream stream(mapFilePath, std::ios::binary);
    if (!stream) return std::nullopt;
    MapListCounter counter;
    // The result is ignored: a syntax error merely ends the count, and the totals reached so far
    // are judged below.
    nlohmann::json::sax_parse(stream, &counter, nlohmann::json::input_format_t::json, false);
    const std::string file = fs::path(mapFilePath).filename().string();
    if (counter.nodes > static_cast<std::size_t>(MapManagerMemento::MAX_NODES)) {
        return fmt::format("its map {0} holds more than {1} nodes, the most a map may hold", file,
                           MapManagerMemento::MAX_NODES);
    }
    if (counter.connections > static_cast<std::size_t>(MapManagerMemento::MAX_CONNECTIONS)) {
        return fmt::format("its map {0} holds more than {1} connections, the most a map may hold", file,
                           MapManagerMemento::MAX_CONNECTIONS);
    }
    return std::nullopt;
}

std::optional<std::string> ScenarioFolderCheck::BattleRefusal(const ParentsManagerMemento& parents,
                                                              const MapManagerMemento& map) {
    std::unordered_set<int> sides;
    for (const NodeParent* parent : parents.ParentsCollectionSaved()) sides.insert(parent->ID());
    bool player = false;
    bool opponent = false;
    auto count = [&](int side) {
        // An owner missing from the saved sides is dropped before the player and opponent tests,
        // so its nodes and packets keep nobody in the battle.
        if (!sides.count(side)) return;
        if (side == Constants::NODE_PLAYER_PARENT_ID) player = true;
        if (side != Constants::NODE_PLAYER_PARENT_ID && side != Constants::NODE_NEUTRAL_PARENT_ID) opponent = true;
    };
    for (const MapNode* node : map.MapNodesSave()) count(node->ParentId());
    for (const MapConnection* connection : map.MapConnectionsSave()) {
        // A side without nodes still counts while one of its packets travels.
        for (const ConnectionCharge& charge : connection->ChargesCollection()) count(charge.SenderParentId());
    }
    if (!player) return std::string("the player has no node on its map");
    if (!opponent) return std::string("no computer side has a node on its map");
    return std::nullopt;
}
