#pragma once

#include <string>
#include <string_view>

#include "common/IManager.h"
#include "common/ManagersContentSetup.h"
#include "common/SceneLabel.h"
#include "common/SingletonSlot.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

// The base of every manager: a single instance reached through Instance(), told about every
// loaded scene, and described by the managers' content setup under its class name.
//
// Each manager class declares its name for content:
//     static constexpr std::string_view kTypeName = "MapManager";
//
// Hooks: creation registers the instance; activation subscribes to the engine's scene-loaded
// notice, deactivation unsubscribes and then runs DetachEvents; the first frame runs
// BrodcastEvents. AttachEvents is never called here: the game manager calls it once for every
// manager it creates. Destruction forgets the instance, so no accessor outlives its engine.
template <class T>
class ManagerSingletonBase : public engine::Behaviour, public IManager {
public:
    // The registered instance; when none is registered or it was destroyed, the first live one
    // found in the loaded scenes (registered then), or none.
    static T* Instance() { return SingletonSlot<T>::Get(); }

    std::string_view TypeName() const override { return T::kTypeName; }

    // True on every scene for a manager listed with NO_SET (or not listed), else only on scenes
    // whose flags its membership holds; false without the content setup.
    bool HasContentOnScene(SceneLabel sceneLabel) override {
        const ManagersContentSetup* setup = ManagersContentSetup::Instance();
        if (setup == nullptr) return false;
        const SceneLabel membership = setup->GetSceneLabelByManagerType(TypeName());
        if (HasAnyFlag(membership, SceneLabel::NO_SET)) return true;
        return (membership & sceneLabel) == sceneLabel;
    }
    SceneLabel GetSceneLifeLabel() override {
        const ManagersContentSetup* setup = ManagersContentSetup::Instance();
        return setup != nullptr ? setup->GetSceneLabelByManagerType(TypeName()) : SceneLabel::NO_SET;
    }
    std::string GetLocalizedKey() override {
        const ManagersContentSetup* setup = ManagersContentSetup::Instance();
        return setup != nullptr ? setup->GetLocalizedKeyByType(TypeName()) : std::string();
    }
    void AttachEvents() override {}

protected:
    void Awake() override { SingletonSlot<T>::Register(static_cast<T*>(this)); }
    void Start() override { BrodcastEvents(); }
    void OnEnable() override {
        GetEngine().GetScenes().OnSceneLoaded.template Subscribe<&ManagerSingletonBase::ActualSceneChanged>(this);
    }
    void OnDisable() override {
        GetEngine().GetScenes().OnSceneLoaded.template Unsubscribe<&ManagerSingletonBase::ActualSceneChanged>(this);
        DetachEvents();
    }

public:
    virtual void DetachEvents() {}
    virtual void BrodcastEvents() {}
    virtual void OnSceneSwitched(const engine::Scene& scene) { static_cast<void>(scene); }

    void ActualSceneChanged(const engine::Scene& scene, engine::LoadSceneMode mode) {
        static_cast<void>(mode);
        OnSceneSwitched(scene);
    }

protected:
    void OnDestroy() override { SingletonSlot<T>::Forget(static_cast<T*>(this)); }
};
