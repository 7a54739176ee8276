#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectList.h"

namespace engine {

class Behaviour;
class Component;
class Engine;

// Owns every object of an engine, dispatches the hooks of their behaviours and carries out
// destruction. Objects are kept in creation order, which is the order of searches, updates
// and scene teardown.
//
// Destruction costs what is destroyed, not what exists: the registry keeps the objects marked
// dead since the last release, and releasing one empties its slots (in the object list, its
// parent's children, the every-frame list, the pending starts) instead of moving what follows.
// A list is packed when more than half of it is gaps, which costs at most twice the gaps it
// closes; the pending starts are emptied every frame instead.
class ObjectRegistry {
public:
    explicit ObjectRegistry(Engine& engine);
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    Engine& GetEngine() const { return *engine_; }

    Object* Create(std::string name, Object* parent = nullptr);
    // Marks the object and its subtree dead now; their OnDisable and OnDestroy run at the end
    // of the frame, and then their memory is released.
    void Destroy(Object* object);
    // The object's root and everything under it survive scene changes.
    void DontDestroyOnLoad(Object* object);

    // The first component of type T on a live object active in the hierarchy, in creation order
    // (a disabled component counts: only its object's state matters).
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // Every object not yet released, dead ones included, in creation order.
    ObjectList<std::unique_ptr<Object>> Objects() const { return {objects_, objects_.size() - objectGaps_}; }
    // Objects not destroyed.
    int LiveCount() const { return liveCount_; }

    // Objects created between Begin and the outermost End get their Awake and OnEnable
    // together at that End, in creation order, so a build can wire its parts first.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Frame steps, called by the engine.
    void RunStartAndUpdate();
    // How many behaviours the every-frame pass visits: those with an Update of their own.
    std::size_t EveryFrameCount() const { return behaviours_.size() - everyFrameGaps_; }

    // Runs the pending OnDisable and OnDestroy hooks, then releases every dead object. Refused,
    // with an error, from inside a hook: the objects go at the end of the frame.
    void FlushDestroyed();
    // How many slots the release steps have visited so far: one per released object, plus
    // every slot of a list they packed. Tests read it to see that destruction leaves the
    // other objects alone.
    std::size_t ReleaseVisits() const { return releaseVisits_; }
    // Scene change: marks every object that does not survive and runs its OnDisable and
    // OnDestroy at once; the memory goes at the end of the frame.
    void TearDownSceneObjects();
    // Shutdown: every object's OnDisable and OnDestroy, then all memory.
    void DestroyAll();

private:
    friend class Object;
    friend class Behaviour;

    void OnComponentAdded(Object& object, Component& component, bool everyFrame);
    void QueueChildGaps(Object& parent);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void RefreshActiveState(Object& root);
    void CollectActiveChanges(Object& object, std::vector<Object*>& changed);
    void Activate(Object& object);
    void ActivateBehaviour(Behaviour& behaviour);
    void Deactivate(Object& object);
    void DisableBehaviour(Behaviour& behaviour);
    void MarkDestroyed(Object& object);
    void TearDown(Object& object);
    void TearDownTree(Object& object);
    void CallHook(Behaviour& behaviour, void (Behaviour::*hook)(), const char* name);
    void ReleaseDestroyed();
    void TearDownStragglers();
    // Takes a dead object out of its parent's children, the pending starts and the every-frame
    // list.
    void Unlink(Object& object);
    void CloseGaps();

    Engine* engine_;
    // In creation order; null where an object was released.
    std::vector<std::unique_ptr<Object>> objects_;
    std::size_t objectGaps_ = 0;
    // The behaviours the every-frame pass visits, in the order they were added; null where one
    // was released.
    std::vector<Behaviour*> behaviours_;
    std::size_t everyFrameGaps_ = 0;
    // Marked dead since the last release, each once.
    std::vector<Object*> dead_;
    std::vector<Object*> stragglers_;
    std::vector<std::unique_ptr<Object>> released_;
    // Live objects with gaps among their children.
    std::vector<Object*> gappedParents_;
    // Behaviours waiting for Start, in the order they became ready; null where one was released.
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> startBuffer_;
    std::vector<Object*> pendingDestroy_;
    std::vector<Object*> destroyBuffer_;
    std::vector<Object*> building_;
    int buildDepth_ = 0;
    // Hooks and releases under way; FlushDestroyed inside one of them is refused.
    int busy_ = 0;
    int liveCount_ = 0;
    std::size_t releaseVisits_ = 0;
    std::uint64_t nextInstanceId_ = 1;
};

template <class T>
T* ObjectRegistry::FindObjectOfType() const {
    for (const Object* object : Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> ObjectRegistry::FindObjectsOfType() const {
    std::vector<T*> out;
    for (const Object* object : Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
        }
    }
    return out;
}

}  // namespace engine
