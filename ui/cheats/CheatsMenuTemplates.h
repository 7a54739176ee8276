#pragma once

#include <memory>
#include <string_view>

class UILayoutFiles;
namespace engine {
class Templates;
}

// The cheats menu's templates, built from data/UI: the window, a category's header, a cheat's
// row and the typed parameter fields.
namespace CheatsMenuTemplates {

inline constexpr std::string_view kCheatsMenu = "CheatsMenu";
inline constexpr std::string_view kCategoryPanel = "CheatCategoryPanel";
inline constexpr std::string_view kCheatElement = "CheatElement";
inline constexpr std::string_view kParameterField = "CheatParameterField";
inline constexpr std::string_view kBoolParameterField = "CheatBoolParameterField";
inline constexpr std::string_view kIntFieldTemplate = "CheatIntParameterField";
inline constexpr std::string_view kFloatFieldTemplate = "CheatFloatParameterField";
inline constexpr std::string_view kStringFieldTemplate = "CheatStringParameterField";

void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> layouts);

}  // namespace CheatsMenuTemplates
