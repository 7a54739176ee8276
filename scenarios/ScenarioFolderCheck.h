#pragma once

#include <cstdint>
#include <optional>
#include <string>

class MapManagerMemento;
class ParentsManagerMemento;

// What a scenario folder is checked for before a scene change lets go of anything: a
// scenario larger than the game takes, or a battle that could never end, is refused whole.
class ScenarioFolderCheck {
public:
    // The most bytes one file of a scenario folder may hold (64 MiB): a map at the node and
    // connection limits (MapManagerMemento) with packets in flight fits well within it.
    static constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{64} * 1024 * 1024;

    // Why the folder is larger than a scenario may be, or none: a file above MAX_FILE_BYTES, or
    // a map file (mapFilePath, when not empty) with more nodes or connections than a map may
    // hold. The map is counted as it streams by, never read whole.
    static std::optional<std::string> SizeRefusal(const std::string& folder, const std::string& mapFilePath);

    // Why a battle of these sides on this map could never end, or none: the player, or every
    // side other than the neutral one and the player, has neither a node on the map nor a
    // packet in flight. Nodes name their owners; a node whose side is not among the sides
    // counts for nobody.
    static std::optional<std::string> BattleRefusal(const ParentsManagerMemento& parents, const MapManagerMemento& map);
};
