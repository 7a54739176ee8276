#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "common/MementoFields.h"

// The camera's saved state, which is empty: a loaded scenario always starts with the camera
// where the scene puts it and at the default zoom. The file is written all the same, so every
// scenario folder holds one file per scenario manager.
class CameraManagerMemento : public SaveLoadSystem::FieldsMemento<CameraManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "CameraManagerMemento";

    void CreateMemento(IManager& sourceManager) override;
    // An empty object; anything else is not a camera memento.
    template <class Archive>
    bool Fields(Archive& a) {
        return a.IsObject();
    }
};
