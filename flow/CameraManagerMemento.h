#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "common/MementoBase.h"

// The camera's saved state, which is empty: a loaded scenario always starts with the camera
// where the scene puts it and at the default zoom. The file is written all the same, so every
// scenario folder holds one file per scenario manager.
class CameraManagerMemento : public SaveLoadSystem::MementoBase {
public:
    static constexpr std::string_view kTypeName = "CameraManagerMemento";

    void CreateMemento(IManager& sourceManager) override;
    nlohmann::json ToJson() const override;
    // An empty object; anything else is not a camera memento.
    bool FromJson(SaveLoadSystem::MementoReader& data) override;
};
