#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What the name of a file moved aside holds before its date.
inline constexpr std::string_view kDamagedFileSuffix = ".damaged-";

// Moves a file that cannot be read aside as "<path>.damaged-<UTC date>-<time>" ("-2", "-3"…
// when that name is taken), so the player keeps it and nothing reads it again. None, with the
// reason in `why`, when it cannot be moved.
std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& path,
                                                          std::chrono::system_clock::time_point now, std::string& why);

}  // namespace engine
