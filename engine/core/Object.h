#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EveryFrameHook.h"
#include "engine/core/ObjectList.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class ObjectRegistry;

// A thing in the scene: a name, an active flag, a place in the hierarchy, a transform and
// components. Objects are made by the engine (`Engine::CreateObject`, templates, scenes) and
// live until they are destroyed; the engine owns them, everything else points at them.
//
// An object is active in the hierarchy when it and all its ancestors are active. Destroying
// an object takes its whole subtree; from that moment it is dead for the game (no hooks, not
// found by searches, `Ref`s to it read as none) and its memory goes at the end of the frame.
class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Unique for the engine's lifetime, in creation order.
    std::uint64_t InstanceId() const { return instanceId_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    Object* Parent() const { return parent_; }
    Object& Root();
    // In the order they were added.
    ObjectList<Object*> Children() const { return {children_, children_.size() - childGaps_}; }
    // Moves the object under `parent` (none: to the top level). By default the local placement
    // is kept; with keepWorldPosition the world position is kept instead. Refuses a parent
    // inside the object's own subtree.
    void SetParent(Object* parent, bool keepWorldPosition = false);
    // A descendant by a path of child names separated by '/' ("Panel/Button"), or none.
    Object* FindChild(std::string_view path) const;

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    // Depth first, this object included; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    Engine& GetEngine() const;
    ObjectRegistry& Registry() const { return *registry_; }
    // Expires when the object is destroyed; what `Ref` watches.
    std::weak_ptr<const bool> LifeToken() const { return alive_; }

private:
    friend class ObjectRegistry;

    Object(ObjectRegistry& registry, std::string name, std::uint64_t instanceId);
    void Attach(std::unique_ptr<Component> component, bool everyFrame);
    void AddChild(Object& child);
    // Empties the child's slot; the gap is closed by CloseChildGaps.
    void RemoveChild(Object& child);
    // Packs the children together; returns how many slots it walked.
    std::size_t CloseChildGaps();

    ObjectRegistry* registry_;
    std::string name_;
    std::uint64_t instanceId_;
    Transform transform_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;  // null where a child has left
    std::size_t childGaps_ = 0;
    std::size_t siblingSlot_ = 0;   // the place in parent_->children_
    std::size_t registrySlot_ = 0;  // the place in the registry's list
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<bool> alive_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool building_ = false;  // made inside a template or scene build that has not finished
    bool destroyed_ = false;
    bool tornDown_ = false;  // OnDisable and OnDestroy have run
    bool dontDestroyOnLoad_ = false;
    bool childGapsQueued_ = false;  // the registry will look at the gaps in children_
};

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), detail::EveryFrameHook<T>::value);
    return raw;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const Object* child : Children()) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
    }
    for (const Object* child : Children()) child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* object = this; object != nullptr; object = object->parent_) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
