#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The modes a node can be bought into. The values are stored in scenario and save files.
enum class NodeModeType : std::int32_t {
    DEFAULT = 0,
    DEFEND = 1,
    ATTACK = 2,
    NORMAL = 3,
    SLOWNING = 4,
    SPEED = 5,
    SUICIDE = 6,
    REPRODUCTION = 7,
    PARASITE = 8,
    SECOND_CHANCE = 9,
};

inline constexpr NodeModeType kAllNodeModeTypes[] = {
    NodeModeType::DEFAULT,  NodeModeType::DEFEND,        NodeModeType::ATTACK,  NodeModeType::NORMAL,
    NodeModeType::SLOWNING, NodeModeType::SPEED,         NodeModeType::SUICIDE, NodeModeType::REPRODUCTION,
    NodeModeType::PARASITE, NodeModeType::SECOND_CHANCE,
};

std::string_view ToString(NodeModeType type);
std::optional<NodeModeType> NodeModeTypeFromString(std::string_view name);
