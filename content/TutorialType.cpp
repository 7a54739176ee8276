/*
 * Converts tutorial types to names and back.
 */
#include "content/TutorialType.h"

std::string_view TutorialTypeName(TutorialType type) {
    switch (type) {
        case TutorialType::MENU_TECHNOLOGY_TREE: return "MENU_TECHNOLOGY_TREE";
        case TutorialType::MENU_LVL_SELECT: return "MENU_LVL_SELECT";
        case TutorialType::GAMEPLAY_INTRO: return "GAMEPLAY_INTRO";
    }
    return {};
}

// Searches kAllTutorialTypes and compares with TutorialTypeName, so a new type must be added to
// both or its name is not found.
std::optional<TutorialType> TutorialTypeFromName(std::string_view name) {
    for (TutorialType type : kAllTutorialTypes) {
        if (TutorialTypeName(type) == name) return type;
    }
    return std::nullopt;
}
