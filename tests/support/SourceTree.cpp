/*
 * Hands out the source and build folders fixed at compile time.
 */
#include "support/SourceTree.h"

namespace test_support {

const char* SourceTreePath() { return CORVANE_TEST_SOURCE_DIR; }

const char* BuildTreePath() { return CORVANE_TEST_BUILD_DIR; }

}  // namespace test_support
