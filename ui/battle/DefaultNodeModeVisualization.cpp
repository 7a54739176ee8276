/*
 * Keeps what a node's badge shows up to date and paints it. Spawning and refreshing copy the
 * owner's colours and the mode's icon into this object; DrawWorld then paints from that stored
 * state without looking at the node's mode again. A change of owner or mode therefore shows only
 * after the next refresh.
 */
#include "ui/battle/DefaultNodeModeVisualization.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "simulation/MapNode.h"
#include "ui/battle/BattleLookSettings.h"
#include "ui/battle/MapNodeVisualization.h"

namespace {

bool IsPlainNodeMode(NodeModeType type) { return type == NodeModeType::NORMAL || type == NodeModeType::DEFAULT; }

}  // namespace

void DefaultNodeModeVisualization::SpawnVisualization(MapNodeVisualization& root) {
    NodeModeVisualizationBase::SpawnVisualization(root);
    material = std::make_unique<engine::Material>(backgroundMaterial);
    material->SetColor(BACKGROUND_COLOR_PARAMETER, root.CurrentSettings().MainColor());
    ShowModeOf(root);
}

void DefaultNodeModeVisualization::RefreshModeVisualization(MapNodeVisualization& root) {
    if (material) material->SetColor(BACKGROUND_COLOR_PARAMETER, root.CurrentSettings().MainColor());
    ShowModeOf(root);
}

void DefaultNodeModeVisualization::ShowModeOf(const MapNodeVisualization& root) {
    const MapNode* node = root.NodeReference();
    // A visualization without a node counts as normal, so it gets no badge.
    const NodeModeType type = node != nullptr ? node->Values().ProfileModeType() : NodeModeType::NORMAL;
    badgeShown = !IsPlainNodeMode(type);
    iconColor = root.CurrentSettings().FontColor();
    const BattleLookSettings& icons = look ? *look : BattleLookSettings::Instance();
    iconSprite = icons.ModeIcon(type);
}

void DefaultNodeModeVisualization::DrawWorld(engine::IPainter& painter) const {
    if (!badgeShown || material == nullptr) return;
    const engine::Color* main = material->GetColor(BACKGROUND_COLOR_PARAMETER);
    if (main == nullptr) return;
    // With the default badge and a minimum label height of 0.5, the radius is max(0.4, 0.5 * 1.1)
    // = 0.55 and growth is 1.375, which makes the icon 0.6875 wide. Zoomed in, the radius stays
    // 0.4 and growth 1.
    const float radius = std::max(badge.radius, painter.MinimumLabelHeight() * badge.radiusPerMinimumLabel);
    const float growth = badge.radius > 0.0f ? radius / badge.radius : 1.0f;
    const engine::Vector2 nodeCenter = engine::Vector2::FromVector3(GetTransform().Position());
    if (!badge.aroundSprite.empty()) {
        painter.Sprite(badge.aroundSprite, nodeCenter, {badge.aroundSize, badge.aroundSize}, badge.aroundColor);
    }
    // Painted after the surrounding picture, so the badge lies over it. The offset does not grow
    // with the badge.
    const engine::Vector2 center = nodeCenter + badge.offset;
    painter.Disc(center, radius, *main);
    painter.Ring(center, radius, badge.outline * growth,
                 engine::Color::Lerp(*main, badge.outlineLight, badge.outlineLighten));
    const float icon = badge.iconSize * growth;
    painter.Sprite(iconSprite, center, {icon, icon}, iconColor);
}
