#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/SceneLabel.h"

// Scene labels as text, for logs and content. A combination reads "GAME, SCENARIO_EDITOR";
// a value with bits no label has is written as its number.
std::string SceneLabelToString(SceneLabel label);
std::optional<SceneLabel> SceneLabelFromName(std::string_view name);

// Content writes a label as one name ("GAME"), a list of names (["GAME", "NO_SET"]) or the
// flag number (12). None when the value is none of these; `why` then says what is wrong.
std::optional<SceneLabel> SceneLabelFromJson(const nlohmann::json& value, std::string* why = nullptr);
