#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "ai/conditions/AIConditionsHelper.h"

class MapConnection;
class MapNode;

namespace AISystem {

// The search that leads charge from a quiet interior node towards the front line.
class GraphController {
public:
    static constexpr int CONDITION_DEFAULT_VALUE = 1;

    // The rejection list: a neighbour that is full is no use as the first hop.
    static const AIConditionList& RejectNodeConditions();

    // Reusable working memory of the search, so repeated searches do not allocate.
    struct SearchBuffers {
        std::vector<const MapNode*> stack;
        std::unordered_set<int> visited;
    };

    // Depth-first over the start's parent until a node on the front is reached; the connection
    // kept is the last one seen, over every expansion (a node pushed twice before it is
    // expanded is expanded twice), that touches the start node and leads to a node that is not
    // full. False, with none, when no front node is reached with such a connection known.
    static bool TryGetFirstConnectionToFrontNode(const MapNode& startVerticle, MapConnection*& firstConnection);
    static bool TryGetFirstConnectionToFrontNode(const MapNode& startVerticle, MapConnection*& firstConnection,
                                                 SearchBuffers& buffers);
};

}  // namespace AISystem
