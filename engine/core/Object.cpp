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
    const Vector3 worldPosition = transform_.Position();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    if (keepWorldPosition) transform_.SetPosition(worldPosition);
    if (parent_ != nullptr && parent_->destroyed_) {
        registry_->Destroy(this);
        return;
    }
    registry_->RefreshActiveState(*this);
}

Object* Object::FindChild(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const auto found = std::find_if(current->children_.begin(), current->children_.end(),
                                        [part](const Object* child) { return child->name_ == part; });
        if (found == current->children_.end()) return nullptr;
        current = *found;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Object*>(current);
}

Engine& Object::GetEngine() const { return registry_->GetEngine(); }

void Object::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    registry_->OnComponentAdded(*this, added);
}

}  // namespace engine
