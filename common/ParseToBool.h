#pragma once

#include <string_view>

// A typed bool field's text: "False", "false", "0", "no" (any case, trimmed) and the empty
// text are false; every other text is true ("True", "yes", "1").
bool ParseToBool(std::string_view text);
