#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Component;
class Engine;

// Owns every object of an engine, dispatches the hooks of their behaviours and carries out
// destruction. Objects are kept in creation order, which is the order of searches, updates
// and scene teardown.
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
    const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }
    int LiveCount() const;

    // Objects created between Begin and the outermost End get their Awake and OnEnable
    // together at that End, in creation order, so a build can wire its parts first.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // Frame steps, called by the engine.
    void RunStartAndUpdate();
    // How many behaviours the every-frame pass still visits.
    std::size_t EveryFrameCount() const { return behaviours_.size(); }

    void FlushDestroyed();
    // Scene change: marks every object that does not survive and runs its OnDisable and
    // OnDestroy at once; the memory goes at the end of the frame.
    void TearDownSceneObjects();
    // Shutdown: every object's OnDisable and OnDestroy, then all memory.
    void DestroyAll();

private:
    friend class Object;
    friend class Behaviour;

    void OnComponentAdded(Object& object, Component& component);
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

    Engine* engine_;
    std::vector<std::unique_ptr<Object>> objects_;
    // The behaviours the every-frame pass visits, in creation order.
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> startBuffer_;
    std::vector<Object*> pendingDestroy_;
    std::vector<Object*> destroyBuffer_;
    std::vector<Object*> building_;
    int buildDepth_ = 0;
    bool anyDestroyed_ = false;
    std::uint64_t nextInstanceId_ = 1;
};

template <class T>
T* ObjectRegistry::FindObjectOfType() const {
    for (const auto& object : objects_) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> ObjectRegistry::FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& object : objects_) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
        }
    }
    return out;
}

}  // namespace engine
