#pragma once

#include "engine/core/Component.h"

namespace engine {

// The world drawing order of an object and its subtree: lower orders are drawn first (under
// higher ones); objects of one order keep the order of the hierarchy. Without a layer on the
// object or an ancestor the order is 0.
class DrawLayer : public Component {
public:
    int order = 0;
};

}  // namespace engine
