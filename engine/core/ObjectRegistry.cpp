#include "engine/core/ObjectRegistry.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"

namespace engine {

ObjectRegistry::ObjectRegistry(Engine& engine) : engine_(&engine) {}

ObjectRegistry::~ObjectRegistry() { DestroyAll(); }

Object* ObjectRegistry::Create(std::string name, Object* parent) {
    std::unique_ptr<Object> owned(new Object(*this, std::move(name), nextInstanceId_++));
    Object* object = owned.get();
    objects_.push_back(std::move(owned));
    if (parent != nullptr) {
        object->parent_ = parent;
        parent->children_.push_back(object);
        object->activeInHierarchy_ = parent->activeInHierarchy_;
        if (parent->destroyed_) Destroy(object);
    }
    if (buildDepth_ > 0) {
        object->building_ = true;
        building_.push_back(object);
    }
    return object;
}

void ObjectRegistry::Destroy(Object* object) {
    if (object == nullptr || object->destroyed_) return;
    MarkDestroyed(*object);
    pendingDestroy_.push_back(object);
}

void ObjectRegistry::DontDestroyOnLoad(Object* object) {
    if (object == nullptr) return;
    object->Root().dontDestroyOnLoad_ = true;
}

int ObjectRegistry::LiveCount() const {
    return static_cast<int>(
        std::count_if(objects_.begin(), objects_.end(), [](const auto& object) { return !object->destroyed_; }));
}

void ObjectRegistry::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) return;
    // Hooks may build again; that build has its own list and finishes inside the hook.
    std::vector<Object*> built;
    built.swap(building_);
    for (Object* object : built) object->building_ = false;
    for (Object* object : built) {
        if (object->activeInHierarchy_ && !object->destroyed_) Activate(*object);
    }
}

void ObjectRegistry::RunStartAndUpdate() {
    // Components that become ready while this runs wait for the next frame.
    const size_t updateCount = behaviours_.size();
    startBuffer_.clear();
    startBuffer_.swap(pendingStart_);
    for (Behaviour* behaviour : startBuffer_) {
        behaviour->startQueued_ = false;
        if (behaviour->started_ || !behaviour->enabledState_ || behaviour->GetObject().destroyed_) continue;
        behaviour->started_ = true;
        CallHook(*behaviour, &Behaviour::Start, "Start");
    }
    startBuffer_.clear();
    bool anyWithoutUpdate = false;
    for (size_t i = 0; i < updateCount; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour->started_ && behaviour->enabledState_ && !behaviour->GetObject().destroyed_) {
            CallHook(*behaviour, &Behaviour::Update, "Update");
            anyWithoutUpdate = anyWithoutUpdate || behaviour->usesDefaultUpdate_;
        }
    }
    if (anyWithoutUpdate) {
        std::erase_if(behaviours_, [](const Behaviour* behaviour) { return behaviour->usesDefaultUpdate_; });
    }
}

void ObjectRegistry::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingDestroy_.empty()) {
        destroyBuffer_.clear();
        destroyBuffer_.swap(pendingDestroy_);
        for (Object* object : destroyBuffer_) TearDownTree(*object);
    }
    destroyBuffer_.clear();
    ReleaseDestroyed();
}

void ObjectRegistry::TearDownSceneObjects() {
    const size_t count = objects_.size();
    std::vector<Object*> leaving;
    for (size_t i = 0; i < count; ++i) {
        Object* object = objects_[i].get();
        if (object->destroyed_ || object->Root().dontDestroyOnLoad_) continue;
        leaving.push_back(object);
    }
    // All of them are dead before the first hook runs, so no hook finds a leaving object.
    for (Object* object : leaving) MarkDestroyed(*object);
    for (Object* object : leaving) TearDown(*object);
}

void ObjectRegistry::DestroyAll() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->destroyed_) MarkDestroyed(*objects_[i]);
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        Object* object = objects_[i].get();
        // Shutdown hooks may still create objects; they are torn down in the same pass.
        if (!object->destroyed_) MarkDestroyed(*object);
        TearDown(*object);
    }
    pendingDestroy_.clear();
    ReleaseDestroyed();
}

void ObjectRegistry::OnComponentAdded(Object& object, Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) return;
    behaviours_.push_back(behaviour);
    if (object.destroyed_ || object.building_ || !object.activeInHierarchy_) return;
    ActivateBehaviour(*behaviour);
}

void ObjectRegistry::OnBehaviourEnabledChanged(Behaviour& behaviour) {
    Object& object = behaviour.GetObject();
    if (object.destroyed_ || object.building_ || !object.activeInHierarchy_ || !behaviour.awake_) return;
    if (behaviour.enabled_) {
        ActivateBehaviour(behaviour);
    } else {
        DisableBehaviour(behaviour);
    }
}

void ObjectRegistry::RefreshActiveState(Object& root) {
    std::vector<Object*> changed;
    CollectActiveChanges(root, changed);
    // Hooks may change the hierarchy again; each step acts on the state it finds.
    for (Object* object : changed) {
        if (object->activeInHierarchy_) {
            Activate(*object);
        } else {
            Deactivate(*object);
        }
    }
}

void ObjectRegistry::CollectActiveChanges(Object& object, std::vector<Object*>& changed) {
    const bool active = object.activeSelf_ && (object.parent_ == nullptr || object.parent_->activeInHierarchy_);
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    changed.push_back(&object);
    for (Object* child : object.children_) CollectActiveChanges(*child, changed);
}

void ObjectRegistry::Activate(Object& object) {
    // Indexes, not iterators: a hook may add components to its own object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.activeInHierarchy_ || object.destroyed_ || object.building_) return;
        if (auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get())) ActivateBehaviour(*behaviour);
    }
}

void ObjectRegistry::ActivateBehaviour(Behaviour& behaviour) {
    Object& object = behaviour.GetObject();
    if (!behaviour.awake_) {
        behaviour.awake_ = true;
        CallHook(behaviour, &Behaviour::Awake, "Awake");
    }
    if (!object.activeInHierarchy_ || object.destroyed_ || !behaviour.enabled_ || behaviour.enabledState_) return;
    behaviour.enabledState_ = true;
    if (!behaviour.started_ && !behaviour.startQueued_) {
        behaviour.startQueued_ = true;
        pendingStart_.push_back(&behaviour);
    }
    CallHook(behaviour, &Behaviour::OnEnable, "OnEnable");
}

void ObjectRegistry::Deactivate(Object& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (object.activeInHierarchy_) return;
        if (auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get())) DisableBehaviour(*behaviour);
    }
}

void ObjectRegistry::DisableBehaviour(Behaviour& behaviour) {
    if (!behaviour.enabledState_) return;
    behaviour.enabledState_ = false;
    CallHook(behaviour, &Behaviour::OnDisable, "OnDisable");
}

void ObjectRegistry::MarkDestroyed(Object& object) {
    object.destroyed_ = true;
    *object.alive_ = false;
    anyDestroyed_ = true;
    for (Object* child : object.children_) {
        if (!child->destroyed_) MarkDestroyed(*child);
    }
}

void ObjectRegistry::TearDown(Object& object) {
    if (object.tornDown_) return;
    object.tornDown_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (behaviour == nullptr) continue;
        DisableBehaviour(*behaviour);
        if (behaviour->awake_) CallHook(*behaviour, &Behaviour::OnDestroy, "OnDestroy");
    }
}

void ObjectRegistry::TearDownTree(Object& object) {
    TearDown(object);
    for (size_t i = 0; i < object.children_.size(); ++i) TearDownTree(*object.children_[i]);
}

void ObjectRegistry::CallHook(Behaviour& behaviour, void (Behaviour::*hook)(), const char* name) {
    // A hook that throws loses the rest of its own work, not the frame; the log says where.
    try {
        (behaviour.*hook)();
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("{0} on {1} threw: {2}", name, behaviour.GetObject().Name(), error.what()));
    }
}

void ObjectRegistry::ReleaseDestroyed() {
    if (!anyDestroyed_) return;
    // A hook may have moved a child out of a dying subtree before the teardown walk reached
    // it; every dead object still gets its hooks before its memory goes.
    for (bool tornDownMore = true; tornDownMore;) {
        tornDownMore = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            Object* object = objects_[i].get();
            if (object->destroyed_ && !object->tornDown_) {
                TearDown(*object);
                tornDownMore = true;
            }
        }
    }
    pendingDestroy_.clear();
    anyDestroyed_ = false;
    const auto dead = [](const Behaviour* behaviour) { return behaviour->GetObject().destroyed_; };
    std::erase_if(behaviours_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(building_, [](const Object* object) { return object->destroyed_; });
    for (const auto& object : objects_) {
        if (object->destroyed_ && object->parent_ != nullptr && !object->parent_->destroyed_) {
            std::erase(object->parent_->children_, object.get());
        }
    }
    std::erase_if(objects_, [](const auto& object) { return object->destroyed_; });
}

}  // namespace engine
