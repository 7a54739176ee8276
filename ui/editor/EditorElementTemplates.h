#pragma once

#include <memory>
#include <string_view>

class UILayoutFiles;
namespace engine {
class Templates;
}

// Elements the scenario editor places on the map, built from data/UI.
namespace EditorElementTemplates {

inline constexpr std::string_view kConnectionValuesExtendUI = "ConnectionValuesExtendUI";

void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> layouts);

}  // namespace EditorElementTemplates
