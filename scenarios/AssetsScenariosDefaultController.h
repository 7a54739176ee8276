#pragma once

#include "scenarios/AssetsScenariosController.h"

namespace ScenariosSystem::ScenariosAssetsController {

// For a platform whose scenarios need no extraction: reports them ready at once.
class AssetsScenariosDefaultController : public AssetsScenariosController {
public:
    explicit AssetsScenariosDefaultController(CreationKey key) : AssetsScenariosController(key) {}

    void StartLoading() override;
};

}  // namespace ScenariosSystem::ScenariosAssetsController
