#pragma once

#include <string>
#include <system_error>

namespace engine {

// The system's text for an errno value, for the messages of failed file operations.
inline std::string ErrnoText(int error) { return std::generic_category().message(error); }

}  // namespace engine
