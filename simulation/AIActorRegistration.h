#pragma once

#include <functional>

class NodeParent;

// How a parent reaches the AI that plays it: the AI above the battle model installs these
// (NodeParent::SetAIActorRegistration). Left empty, no parent has an AI.
struct AIActorRegistration {
    std::function<void(NodeParent&)> registerActor;
    std::function<void(const NodeParent&)> unregisterActor;
};
