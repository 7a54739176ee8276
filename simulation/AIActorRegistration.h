#pragma once

#include <functional>

class NodeParent;

// How a parent reaches the AI that plays it, which sits above the battle model: the game root
// installs the AI manager's registration (NodeParent::SetAIActorRegistration). Left empty, no
// parent has an AI.
struct AIActorRegistration {
    std::function<void(NodeParent&)> registerActor;
    std::function<void(const NodeParent&)> unregisterActor;
};
