#pragma once

#include <string>

#include "engine/widgets/NumberText.h"

namespace FernDock::Scripts::ValuesSystem {

// The text of an amount in value texts: ints as plain decimals, floats as the shortest text
// that reads back as the same float.
inline std::string ValueText(int value) { return std::to_string(value); }
inline std::string ValueText(float value) { return numbertext::FloatToText(value); }

}  // namespace FernDock::Scripts::ValuesSystem
