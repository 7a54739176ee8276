#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/overlaps/CircleShape.h"
#include "flow/ISelectable.h"
#include "simulation/INodeVisualization.h"
#include "simulation/ParentSettings.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class MapNode;
class NodeAnimationController;
class NodeModeVisualizationBase;
class ShieldsVisualization;

// A node's drawing: the body in the owner's colour, the charge, the shields, the selection
// marker, the mode drawing and the animations; and a circle in the overlap world through which
// a point on the map finds the node (selection). Its parts are children found by name: "Body",
// "Value", "Selection", "Shields", "Animation".
class MapNodeVisualization : public engine::Behaviour, public ISelectable, public INodeVisualization {
public:
    static constexpr float DEFAULT_SELECTION_RADIUS = 1.0f;

    void SetNodeReference(MapNode* node) { nodeReference = node; }
    MapNode* NodeReference() const { return nodeReference; }
    // Called by a node that lets go of its drawing: forget it, leave the overlap world, go away.
    void Release(const MapNode& node) override;

    SelectedType GetSelectedType() const override { return SelectedType::MAP_NODE; }
    void* GetSelectedObject() const override { return nodeReference; }

    void ResetPosition(engine::Object* container, engine::Vector3 position);
    void SetMapPosition(engine::Vector2 position) override;
    void SetSelectionVisualization(bool isSelected) override;
    void RefreshVisualization(const ParentSettings& settings) override;
    void RefreshChargeValue(int value) override;
    void RefreshShieldsValue(int value) override;
    void SetModeVisualization(std::string_view templateName) override;
    void RefreshModeVisualization();
    // The node's id, or -1 once it let go.
    int GetID() const;

    const ParentSettings& CurrentSettings() const { return currentSettings; }
    NodeModeVisualizationBase* CurrentModeVisualization() const { return currentModeVisualization.Get(); }
    engine::Image* FamilyColor() const { return familyColor; }
    engine::Text* NodeValueText() const { return nodeValueText; }
    engine::Object* SelectionVisualization() const { return selectionVisualization; }
    ShieldsVisualization* Shields() const { return shields; }
    NodeAnimationController* Animation() const { return animation; }
    engine::CircleShape& SelectionShape() { return shape; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PlaceShape();

    engine::Image* familyColor = nullptr;
    engine::Text* nodeValueText = nullptr;
    engine::Object* selectionVisualization = nullptr;
    ShieldsVisualization* shields = nullptr;
    NodeAnimationController* animation = nullptr;
    MapNode* nodeReference = nullptr;
    engine::Ref<NodeModeVisualizationBase> currentModeVisualization;
    ParentSettings currentSettings;
    engine::CircleShape shape{0.0f, 0.0f, DEFAULT_SELECTION_RADIUS};
};
