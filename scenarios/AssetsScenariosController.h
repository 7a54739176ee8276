#pragma once

#include <memory>
#include <utility>

#include "engine/core/Event.h"

// How the shipped scenarios are made ready at start-up: a platform decides whether they must be
// loaded from the application's resources and how. OnAssetsLoaded is raised when they are ready.
//
// Controllers are made with Create<T>(...), which runs the controller's own Initialize once it
// is fully constructed (a constructor could only reach this base's version). Constructors take
// a CreationKey that only Create can make, so no controller is left uninitialised.
class AssetsScenariosController {
protected:
    class CreationKey {
        friend class AssetsScenariosController;
        CreationKey() = default;
    };

public:
    template <class T, class... Args>
    static std::unique_ptr<T> Create(Args&&... args) {
        std::unique_ptr<T> controller = std::make_unique<T>(CreationKey{}, std::forward<Args>(args)...);
        controller->Initialize();
        return controller;
    }

    explicit AssetsScenariosController(CreationKey) {}
    virtual ~AssetsScenariosController() = default;
    AssetsScenariosController(const AssetsScenariosController&) = delete;
    AssetsScenariosController& operator=(const AssetsScenariosController&) = delete;

    engine::Event<> OnAssetsLoaded;

    virtual bool CanLoadFromAssets() { return true; }
    virtual void Initialize() {}
    virtual void CacheData() {}
    virtual void StartLoading() {}

    // Initialize; StartLoading when loading from the resources is due; then CacheData, right
    // after loading has started (not after it has finished).
    void LoadScenariosFromAssets();
    void NotifyOnAssetsLoaded();
};
