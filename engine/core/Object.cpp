/*
 * Keeps the parent and child links of the object tree in step and hands each change that can run
 * hooks to the registry. Children sit in slots: a new one goes at the end, a leaving one empties
 * its slot, and the registry later asks for packing. A child's siblingSlot_ must match its place
 * in the parent's list throughout, since removal goes straight to that slot.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {

Object::Object(ObjectRegistry& registry, std::string name, std::uint64_t instanceId)
    : registry_(&registry),
      name_(std::move(name)),
      instanceId_(instanceId),
      transform_(*this),
      alive_(std::make_shared<bool>(true)) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    registry_->RefreshActiveState(*this);
}

Object& Object::Root() {
    Object* object = this;
    while (object->parent_ != nullptr) object = object->parent_;
    return *object;
}

void Object::SetParent(Object* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    for (const Object* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == this) {
            Debug::LogError(
                fmt::format("Cannot move {0} under {1}: it is inside its own subtree", name_, parent->name_));
            return;
        }
    }
    // Read before the links change, because afterwards the same local placement may give another
    // world position.
    const Vector3 worldPosition = transform_.Position();
    if (parent_ != nullptr) parent_->RemoveChild(*this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->AddChild(*this);
    if (keepWorldPosition) transform_.SetPosition(worldPosition);
    // A live object can't stay under a dead parent, so it is destroyed with its subtree and no
    // active state is refreshed.
    if (parent_ != nullptr && parent_->destroyed_) {
        registry_->Destroy(this);
        return;
    }
    registry_->RefreshActiveState(*this);
}

// Takes the first child matching each part and never backtracks: with two children named "Panel",
// "Panel/Button" searches only the first. An empty path gives null.
Object* Object::FindChild(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const ObjectList<Object*> children = current->Children();
        const auto found = std::find_if(children.begin(), children.end(),
                                        [part](const Object* child) { return child->name_ == part; });
        if (found == children.end()) return nullptr;
        current = *found;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Object*>(current);
}

Engine& Object::GetEngine() const { return registry_->GetEngine(); }

void Object::Attach(std::unique_ptr<Component> component, bool everyFrame) {
    // Owner and list entry are set before the registry is told, as that call may run Awake and
    // OnEnable at once.
    component->object_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    registry_->OnComponentAdded(*this, added, everyFrame);
}

void Object::AddChild(Object& child) {
    child.siblingSlot_ = children_.size();
    children_.push_back(&child);
}

void Object::RemoveChild(Object& child) {
    children_[child.siblingSlot_] = nullptr;
    ++childGaps_;
    // A dead object's list goes with it; only a live one needs its gaps closed.
    if (!destroyed_) registry_->QueueChildGaps(*this);
}

// Order is kept: slots A, null, C become A, C, with C's siblingSlot_ going from 2 to 1, and 3 is
// returned.
std::size_t Object::CloseChildGaps() {
    const std::size_t walked = children_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Object* child = children_[i];
        if (child == nullptr) continue;
        child->siblingSlot_ = kept;
        children_[kept++] = child;
    }
    children_.resize(kept);
    childGaps_ = 0;
    return walked;
}

}  // namespace engine
