#pragma once

namespace test_support {

// The checkout the tests were built from (committed content that does not ship, such as the
// scenario layouts). Compiled into one small file, so every other test file reads the same in
// any clone and is shared by the compiler cache.
const char* SourceTreePath();

// The build folder the tests were built into (build/<preset>), from the same small file.
const char* BuildTreePath();

}  // namespace test_support
