#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/drawing/IPainter.h"
#include "engine/drawing/Material.h"
#include "ui/battle/NodeModeVisualizationBase.h"

struct BattleLookSettings;

// A mode drawing that marks the node's mode with a badge on the node's rim: a disc in the
// owner's main colour (its own copy of the background material, whose "_BackgroundColor" is
// that colour), a light outline, and the mode's icon on it in the owner's font colour, which
// the palette chooses to stand out on the main colour. A node in the plain mode (normal, or the
// default) shows no badge. The badge paints itself: zoomed out, it keeps a size at which the
// icons can be told apart, as labels keep theirs.
class DefaultNodeModeVisualization : public NodeModeVisualizationBase, public engine::IWorldDrawing {
public:
    static constexpr const char* BACKGROUND_COLOR_PARAMETER = "_BackgroundColor";

    struct Badge {
        // From the node's centre, in world units.
        engine::Vector2 offset{0.0f, 0.58f};
        float radius = 0.4f;
        float outline = 0.06f;
        float iconSize = 0.5f;
        // The badge's radius is at least this many times the smallest label height.
        float radiusPerMinimumLabel = 1.1f;
        // How far the outline's colour goes from the main colour towards `outlineLight` (0..1).
        float outlineLighten = 0.55f;
        engine::Color outlineLight;
        // A picture around the whole node under the badge (the defend barrier); none if empty.
        std::string aroundSprite;
        float aroundSize = 0.0f;
        engine::Color aroundColor;
    };

    const engine::Material& BackgroundMaterial() const { return backgroundMaterial; }
    void SetBackgroundMaterial(engine::Material material) { backgroundMaterial = std::move(material); }
    const engine::Material* CurrentMaterial() const { return material.get(); }
    // The icons come from this look (the shipped one when none is set).
    void SetLook(std::shared_ptr<const BattleLookSettings> settings) { look = std::move(settings); }

    void RefreshModeVisualization(MapNodeVisualization& root) override;
    void SpawnVisualization(MapNodeVisualization& root) override;

    void DrawWorld(engine::IPainter& painter) const override;

    Badge badge;
    // What the badge shows: none for the plain mode.
    bool BadgeShown() const { return badgeShown; }
    const std::string& IconSprite() const { return iconSprite; }
    const engine::Color& IconColor() const { return iconColor; }

private:
    void ShowModeOf(const MapNodeVisualization& root);

    engine::Material backgroundMaterial;
    std::unique_ptr<engine::Material> material;
    std::shared_ptr<const BattleLookSettings> look;
    bool badgeShown = false;
    std::string iconSprite;
    engine::Color iconColor;
};
