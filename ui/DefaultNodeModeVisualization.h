#pragma once

#include <memory>

#include "engine/drawing/Material.h"
#include "ui/NodeModeVisualizationBase.h"

namespace engine {
class Image;
}

// A mode drawing whose background takes the node owner's main colour through its own copy of
// the background material (parameter "_BackgroundColor").
class DefaultNodeModeVisualization : public NodeModeVisualizationBase {
public:
    static constexpr const char* BACKGROUND_COLOR_PARAMETER = "_BackgroundColor";

    const engine::Material& BackgroundMaterial() const { return backgroundMaterial; }
    void SetBackgroundMaterial(engine::Material material) { backgroundMaterial = std::move(material); }
    const engine::Material* CurrentMaterial() const { return material.get(); }

    void RefreshModeVisualization(MapNodeVisualization& root) override;
    void SpawnVisualization(MapNodeVisualization& root) override;

private:
    engine::Material backgroundMaterial;
    std::unique_ptr<engine::Material> material;
};
