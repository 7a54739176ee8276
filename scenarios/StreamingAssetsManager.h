#pragma once

#include <memory>
#include <string_view>

#include "common/IInitializable.h"
#include "common/ManagerSingletonBase.h"
#include "scenarios/AssetsScenariosController.h"

// Makes the shipped scenarios ready at start-up. The preloader initialises it first; it removes
// what interrupted writes left in the game's folders (StaleTemporaryFiles), then reports
// OnInitialized at once when the scenarios on disk are current, else once its controller has
// extracted the package (or failed to: start-up goes on either way).
class StreamingAssetsManager : public ManagerSingletonBase<StreamingAssetsManager>, public IInitializable {
public:
    static constexpr std::string_view kTypeName = "StreamingAssetsManager";

    // The extraction strategy, made with the manager's object; none before that.
    AssetsScenariosController* ScenariosController() const { return scenariosController_.get(); }

    void Initialize() override;

protected:
    void Awake() override;

private:
    void HandleAssetsLoaded();

    std::unique_ptr<AssetsScenariosController> scenariosController_;
};
