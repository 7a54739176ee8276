/*
 * Maps node modes to names and back, with the switch as the single source of spelling for both
 * directions.
 */
#include "common/NodeModeType.h"

std::string_view ToString(NodeModeType type) {
    switch (type) {
        case NodeModeType::DEFAULT: return "DEFAULT";
        case NodeModeType::DEFEND: return "DEFEND";
        case NodeModeType::ATTACK: return "ATTACK";
        case NodeModeType::NORMAL: return "NORMAL";
        case NodeModeType::SLOWNING: return "SLOWNING";
        case NodeModeType::SPEED: return "SPEED";
        case NodeModeType::SUICIDE: return "SUICIDE";
        case NodeModeType::REPRODUCTION: return "REPRODUCTION";
        case NodeModeType::PARASITE: return "PARASITE";
        case NodeModeType::SECOND_CHANCE: return "SECOND_CHANCE";
    }
    // Reached only by a value without an enumerator, such as 10; this text does not parse back.
    return "UNKNOWN";
}

std::optional<NodeModeType> NodeModeTypeFromString(std::string_view name) {
    // A mode absent from kAllNodeModeTypes would still print but never be found here.
    for (NodeModeType type : kAllNodeModeTypes) {
        if (ToString(type) == name) return type;
    }
    return std::nullopt;
}
