/*
 * Gives the mode icon its look in two stages: spawning builds the private material, while a
 * refresh only recolours it; both end in ShowModeOf, which sets the tint and sprite.
 */
#include "ui/DefaultNodeModeVisualization.h"

#include "engine/widgets/Image.h"
#include "simulation/MapNode.h"
#include "ui/BattleLookSettings.h"
#include "ui/MapNodeVisualization.h"

void DefaultNodeModeVisualization::SpawnVisualization(MapNodeVisualization& root) {
    NodeModeVisualizationBase::SpawnVisualization(root);
    material = std::make_unique<engine::Material>(backgroundMaterial);
    material->SetColor(BACKGROUND_COLOR_PARAMETER, root.CurrentSettings().MainColor());
    // The picture receives a raw pointer, so this object must keep the material alive for as long
    // as the picture uses it.
    if (auto* picture = GetComponent<engine::Image>()) picture->SetMaterial(material.get());
    ShowModeOf(root);
}

void DefaultNodeModeVisualization::RefreshModeVisualization(MapNodeVisualization& root) {
    // The material does not exist until SpawnVisualization has run.
    if (material) material->SetColor(BACKGROUND_COLOR_PARAMETER, root.CurrentSettings().MainColor());
    ShowModeOf(root);
}

void DefaultNodeModeVisualization::ShowModeOf(const MapNodeVisualization& root) {
    auto* picture = GetComponent<engine::Image>();
    if (picture == nullptr) return;
    picture->SetColor(root.CurrentSettings().FontColor());
    // Without a node the sprite stays as it was and only the tint changes.
    if (const MapNode* node = root.NodeReference()) {
        const BattleLookSettings& icons = look ? *look : BattleLookSettings::Instance();
        picture->SetSprite(icons.ModeIcon(node->Values().ProfileModeType()));
    }
}
