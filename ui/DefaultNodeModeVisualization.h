#pragma once

#include <memory>

#include "engine/drawing/Material.h"
#include "ui/NodeModeVisualizationBase.h"

namespace engine {
class Image;
}
struct BattleLookSettings;

// A mode drawing that shows the node's mode as an icon over the body. Its picture has its own
// copy of the background material whose "_BackgroundColor" is the node owner's main colour;
// the icon itself is tinted in the owner's font colour, which the palette chooses to stand out
// on the main colour. The icon is the look's sprite for the node's current mode.
class DefaultNodeModeVisualization : public NodeModeVisualizationBase {
public:
    static constexpr const char* BACKGROUND_COLOR_PARAMETER = "_BackgroundColor";

    const engine::Material& BackgroundMaterial() const { return backgroundMaterial; }
    void SetBackgroundMaterial(engine::Material material) { backgroundMaterial = std::move(material); }
    const engine::Material* CurrentMaterial() const { return material.get(); }
    // The icons come from this look (the shipped one when none is set).
    void SetLook(std::shared_ptr<const BattleLookSettings> settings) { look = std::move(settings); }

    void RefreshModeVisualization(MapNodeVisualization& root) override;
    void SpawnVisualization(MapNodeVisualization& root) override;

private:
    void ShowModeOf(const MapNodeVisualization& root);

    engine::Material backgroundMaterial;
    std::unique_ptr<engine::Material> material;
    std::shared_ptr<const BattleLookSettings> look;
};
