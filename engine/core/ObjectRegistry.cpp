#include "engine/core/ObjectRegistry.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

// Counts a hook or a release under way.
class BusyScope {
public:
    explicit BusyScope(int& depth) : depth_(&depth) { ++*depth_; }
    ~BusyScope() { --*depth_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int* depth_;
};

// Packs the filled slots of a list to its front in order, telling each moved entry its new
// place; returns how many slots it walked.
template <class Slot, class SetPlace>
std::size_t Pack(std::vector<Slot>& slots, SetPlace setPlace) {
    const std::size_t walked = slots.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == nullptr) continue;
        setPlace(*slots[i], kept);
        if (i != kept) slots[kept] = std::move(slots[i]);
        ++kept;
    }
    slots.resize(kept);
    return walked;
}

}  // namespace

ObjectRegistry::ObjectRegistry(Engine& engine) : engine_(&engine) {}

ObjectRegistry::~ObjectRegistry() { DestroyAll(); }

Object* ObjectRegistry::Create(std::string name, Object* parent) {
    std::unique_ptr<Object> owned(new Object(*this, std::move(name), nextInstanceId_++));
    Object* object = owned.get();
    object->registrySlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++liveCount_;
    if (parent != nullptr) {
        object->parent_ = parent;
        parent->AddChild(*object);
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
        if (behaviour == nullptr) continue;
        behaviour->startQueued_ = false;
        if (behaviour->started_ || !behaviour->enabledState_ || behaviour->GetObject().destroyed_) continue;
        behaviour->started_ = true;
        CallHook(*behaviour, &Behaviour::Start, "Start");
    }
    startBuffer_.clear();
    for (size_t i = 0; i < updateCount; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour != nullptr && behaviour->started_ && behaviour->enabledState_ &&
            !behaviour->GetObject().destroyed_) {
            CallHook(*behaviour, &Behaviour::Update, "Update");
        }
    }
}

void ObjectRegistry::FlushDestroyed() {
    if (busy_ > 0) {
        // Releasing now would pull objects out from under the walk that called the hook.
        Debug::LogError("FlushDestroyed called from inside a hook; the objects go at the end of the frame");
        return;
    }
    const BusyScope releasing(busy_);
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
        if (object == nullptr || object->destroyed_ || object->Root().dontDestroyOnLoad_) continue;
        leaving.push_back(object);
    }
    // All of them are dead before the first hook runs, so no hook finds a leaving object.
    for (Object* object : leaving) MarkDestroyed(*object);
    for (Object* object : leaving) TearDown(*object);
}

void ObjectRegistry::DestroyAll() {
    // The destructors of the released objects may not start another release either.
    const BusyScope releasing(busy_);
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i] != nullptr) MarkDestroyed(*objects_[i]);
    }
    for (size_t i = 0; i < objects_.size(); ++i) {
        Object* object = objects_[i].get();
        if (object == nullptr) continue;
        // Shutdown hooks may still create objects; they are torn down in the same pass.
        MarkDestroyed(*object);
        TearDown(*object);
    }
    pendingDestroy_.clear();
    ReleaseDestroyed();
}

void ObjectRegistry::OnComponentAdded(Object& object, Component& component, bool everyFrame) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) return;
    if (everyFrame) {
        behaviour->everyFrame_ = true;
        behaviour->everyFrameSlot_ = behaviours_.size();
        behaviours_.push_back(behaviour);
    }
    if (object.destroyed_ || object.building_ || !object.activeInHierarchy_) return;
    ActivateBehaviour(*behaviour);
}

void ObjectRegistry::QueueChildGaps(Object& parent) {
    if (parent.childGapsQueued_) return;
    parent.childGapsQueued_ = true;
    gappedParents_.push_back(&parent);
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
    for (Object* child : object.Children()) CollectActiveChanges(*child, changed);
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
        behaviour.startSlot_ = pendingStart_.size();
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
    if (object.destroyed_) return;
    object.destroyed_ = true;
    *object.alive_ = false;
    --liveCount_;
    dead_.push_back(&object);
    for (Object* child : object.Children()) MarkDestroyed(*child);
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
    // Indexes: the hooks may add children to this object or move some out.
    for (size_t i = 0; i < object.children_.size(); ++i) {
        if (Object* child = object.children_[i]) TearDownTree(*child);
    }
}

void ObjectRegistry::CallHook(Behaviour& behaviour, void (Behaviour::*hook)(), const char* name) {
    // Every walk that runs hooks holds pointers into the lists; none may be released under it.
    const BusyScope running(busy_);
    // A hook that throws loses the rest of its own work, not the frame; the log says where.
    try {
        (behaviour.*hook)();
    } catch (const std::exception& error) {
        Debug::LogError(fmt::format("{0} on {1} threw: {2}", name, behaviour.GetObject().Name(), error.what()));
    }
}

void ObjectRegistry::ReleaseDestroyed() {
    if (dead_.empty() && gappedParents_.empty()) return;
    TearDownStragglers();
    pendingDestroy_.clear();
    // Every dead object leaves the lists before any memory goes: a dead object's parent may be
    // dead too, and released in this same step.
    for (Object* object : dead_) Unlink(*object);
    if (!building_.empty()) std::erase_if(building_, [](const Object* object) { return object->destroyed_; });
    for (Object* object : dead_) {
        released_.push_back(std::move(objects_[object->registrySlot_]));
        ++objectGaps_;
    }
    releaseVisits_ += dead_.size();
    dead_.clear();
    CloseGaps();
    // The destructors run last, when the lists no longer point at what they free.
    released_.clear();
}

void ObjectRegistry::TearDownStragglers() {
    // A hook may have moved a child out of a dying subtree before the teardown walk reached
    // it; every dead object still gets its hooks before its memory goes, in creation order.
    for (size_t scanned = 0; scanned < dead_.size();) {
        stragglers_.clear();
        for (; scanned < dead_.size(); ++scanned) {
            if (!dead_[scanned]->tornDown_) stragglers_.push_back(dead_[scanned]);
        }
        std::sort(stragglers_.begin(), stragglers_.end(),
                  [](const Object* a, const Object* b) { return a->instanceId_ < b->instanceId_; });
        // Their hooks may destroy more; those are scanned in the next round.
        for (Object* object : stragglers_) TearDown(*object);
    }
    stragglers_.clear();
}

void ObjectRegistry::Unlink(Object& object) {
    if (object.parent_ != nullptr && !object.parent_->destroyed_) object.parent_->RemoveChild(object);
    for (const auto& component : object.components_) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour == nullptr) continue;
        // The pending starts are emptied by the next frame's start step; a gap there needs no packing.
        if (behaviour->startQueued_) {
            pendingStart_[behaviour->startSlot_] = nullptr;
            behaviour->startQueued_ = false;
        }
        if (behaviour->everyFrame_) {
            behaviours_[behaviour->everyFrameSlot_] = nullptr;
            behaviour->everyFrame_ = false;
            ++everyFrameGaps_;
        }
    }
}

void ObjectRegistry::CloseGaps() {
    for (Object* parent : gappedParents_) {
        parent->childGapsQueued_ = false;
        if (!parent->destroyed_ && parent->childGaps_ * 2 > parent->children_.size()) {
            releaseVisits_ += parent->CloseChildGaps();
        }
    }
    gappedParents_.clear();
    if (objectGaps_ * 2 > objects_.size()) {
        releaseVisits_ += Pack(objects_, [](Object& object, size_t slot) { object.registrySlot_ = slot; });
        objectGaps_ = 0;
    }
    if (everyFrameGaps_ * 2 > behaviours_.size()) {
        releaseVisits_ +=
            Pack(behaviours_, [](Behaviour& behaviour, size_t slot) { behaviour.everyFrameSlot_ = slot; });
        everyFrameGaps_ = 0;
    }
}

}  // namespace engine
