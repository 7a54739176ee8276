#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The game's tutorials; only the technology tree and the gameplay introduction are remembered.
enum class TutorialType : std::int32_t {
    MENU_TECHNOLOGY_TREE = 0,
    MENU_LVL_SELECT = 1,
    GAMEPLAY_INTRO = 2,
};

inline constexpr TutorialType kAllTutorialTypes[] = {TutorialType::MENU_TECHNOLOGY_TREE, TutorialType::MENU_LVL_SELECT,
                                                     TutorialType::GAMEPLAY_INTRO};

// "MENU_TECHNOLOGY_TREE", "MENU_LVL_SELECT", "GAMEPLAY_INTRO"; empty for any other value.
std::string_view TutorialTypeName(TutorialType type);
// The type of an exact name, or none.
std::optional<TutorialType> TutorialTypeFromName(std::string_view name);
