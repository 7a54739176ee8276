#pragma once

#include <string_view>

// The truth of a typed yes-or-no field: "False", "false", "0", "no" and the empty text (in any
// letter case, around blanks) are false; every other text is true.
bool ReadBoolFieldText(std::string_view text);
