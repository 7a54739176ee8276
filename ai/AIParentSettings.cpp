#include "ai/AIParentSettings.h"

#include <limits>

namespace AISystem {}  // namespace AISystem
