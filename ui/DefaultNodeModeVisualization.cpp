#include "ui/DefaultNodeModeVisualization.h"

#include "engine/widgets/Image.h"
#include "ui/MapNodeVisualization.h"

void DefaultNodeModeVisualization::SpawnVisualization(MapNodeVisualization& root) {
    NodeModeVisualizationBase::SpawnVisualization(root);
    material = std::make_unique<engine::Material>(backgroundMaterial);
    material->SetColor(BACKGROUND_COLOR_PARAMETER, root.CurrentSettings().MainColor());
    if (auto* picture = GetComponent<engine::Image>()) picture->SetMaterial(material.get());
}

void DefaultNodeModeVisualization::RefreshModeVisualization(MapNodeVisualization& root) {
    if (material) material->SetColor(BACKGROUND_COLOR_PARAMETER, root.CurrentSettings().MainColor());
}
