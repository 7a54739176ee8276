#pragma once

#include <optional>
#include <string_view>

// The shipped files of data/UI built into the program, by name without ".json": the copy the
// game falls back on when a file on disk is missing or damaged.
std::optional<std::string_view> BuiltInUIFile(std::string_view name);
