#pragma once

#include <filesystem>
#include <string_view>

#include "support/SourceTree.h"

namespace test_support {

// Where a test keeps what it makes to be looked at, such as the pixel tests' pictures: one
// folder of the build, build/<preset>/test-output/<part>, made if missing. Never the folder the
// test program runs from, which may be the checkout.
inline std::filesystem::path TestOutputFolder(std::string_view part) {
    const std::filesystem::path folder = std::filesystem::path(BuildTreePath()) / "test-output" / part;
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace test_support
