/*
 * Shows a node's colour, charge, shields, mode and selection, and keeps a circle in the overlap
 * world so that the node can be found by position. Awake gathers the child parts, any of which may
 * be missing, and the refresh and set methods then pass values to those that exist. The circle
 * joins the overlap world on enable, leaves it on disable or Release, and is moved again by each
 * method here that moves the node. The mode drawing is held through a Ref and looked up anew at
 * each use.
 */
#include "ui/battle/MapNodeVisualization.h"

#include "common/CommonExtensions.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "simulation/MapNode.h"
#include "ui/battle/NodeAnimationController.h"
#include "ui/battle/NodeModeVisualizationBase.h"
#include "ui/battle/ShieldsVisualization.h"

void MapNodeVisualization::Awake() {
    engine::Object& self = GetObject();
    if (engine::Object* child = self.FindChild("Body")) familyColor = child->GetComponent<engine::Image>();
    if (engine::Object* child = self.FindChild("Value")) nodeValueText = child->GetComponent<engine::Text>();
    if (engine::Object* child = self.FindChild("Shields")) shields = child->GetComponent<ShieldsVisualization>();
    if (engine::Object* child = self.FindChild("Animation")) animation = child->GetComponent<NodeAnimationController>();
    selectionVisualization = self.FindChild("Selection");
    // Starting hidden also matters for SetSelectionVisualization, which plays its animation only
    // when the marker was off.
    if (selectionVisualization != nullptr) selectionVisualization->SetActive(false);
    // The cast fixes which base pointer the circle carries. With several base classes its address
    // can differ from this, so the owner has to be read back as an ISelectable.
    shape.SetOwner(static_cast<ISelectable*>(this));
    shape.SetLayer(SELECTABLE_LAYER);
}

// The circle has no overlap handler: it is there to be found by a point on the map.
void MapNodeVisualization::OnEnable() {
    // Placed before it is added, so the overlap world does not receive the circle at an old
    // position.
    PlaceShape();
    GetEngine().GetOverlaps().Add(&shape);
}

void MapNodeVisualization::OnDisable() {
    if (shape.World() != nullptr) shape.World()->Remove(&shape);
}

void MapNodeVisualization::OnDestroy() {
    // Gone with its scene: the node must not call it again.
    if (nodeReference != nullptr) nodeReference->ForgetVisualization(this);
    nodeReference = nullptr;
}

void MapNodeVisualization::Release(const MapNode& node) {
    // A node other than the one shown here is ignored, while a drawing with no node goes on and is
    // destroyed.
    if (&node != nodeReference && nodeReference != nullptr) return;
    // Cleared first, so that OnDestroy does not call back into the node that is letting go.
    nodeReference = nullptr;
    // The circle leaves at once instead of waiting for the object's end, so a lookup in between
    // cannot find a node that has been released.
    if (shape.World() != nullptr) shape.World()->Remove(&shape);
    if (!GetObject().IsDestroyed()) GetEngine().Destroy(&GetObject());
}

// The parent is set first because the position is local to it. The z is dropped: (3, 4, 7) is
// placed at (3, 4, 0).
void MapNodeVisualization::ResetPosition(engine::Object* container, engine::Vector3 position) {
    if (container != nullptr) GetObject().SetParent(container);
    GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    PlaceShape();
}

void MapNodeVisualization::SetMapPosition(engine::Vector2 position) {
    GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    PlaceShape();
}

void MapNodeVisualization::SetSelectionVisualization(bool isSelected) {
    if (selectionVisualization == nullptr) return;
    // The marker's old state has to be read before it is changed below: the animation plays only
    // on the step from unselected to selected, and selecting again does not restart it.
    if (isSelected && !selectionVisualization->ActiveSelf() && animation != nullptr) animation->PlaySelectedAnimation();
    selectionVisualization->SetActive(isSelected);
}

void MapNodeVisualization::RefreshVisualization(const ParentSettings& settings) {
    // Stored before the mode drawing is refreshed at the end, so that CurrentSettings() already
    // gives the new colours there.
    currentSettings = settings;
    if (familyColor != nullptr) familyColor->SetColor(settings.MainColor());
    if (nodeValueText != nullptr) nodeValueText->SetColor(settings.FontColor());
    if (shields != nullptr) shields->SetVisualizationColor(settings.ShieldColor());
    // The flash is requested on each refresh, even if the colours are the same as before.
    if (animation != nullptr) animation->PlayRetakeAnimation(settings.MainColor());
    RefreshModeVisualization();
}

void MapNodeVisualization::RefreshChargeValue(int value) {
    if (nodeValueText != nullptr) nodeValueText->SetText(CommonExtensions::ToStringKiloFormat(value));
}

void MapNodeVisualization::RefreshShieldsValue(int value) {
    if (shields != nullptr) shields->SetShieldsAmmount(value);
}

// The old drawing is removed before its successor is made. An empty name or an unusable template
// gives null, which leaves the node without a mode drawing.
void MapNodeVisualization::SetModeVisualization(std::string_view templateName) {
    if (NodeModeVisualizationBase* current = currentModeVisualization.Get()) current->RemoveVisualization(*current);
    currentModeVisualization = NodeModeVisualizationBase::Spawn(templateName, *this);
    if (NodeModeVisualizationBase* current = currentModeVisualization.Get()) current->Apply(*current);
}

void MapNodeVisualization::RefreshModeVisualization() {
    if (NodeModeVisualizationBase* current = currentModeVisualization.Get()) current->RefreshModeVisualization(*this);
}

int MapNodeVisualization::GetID() const { return nodeReference != nullptr ? nodeReference->NodeId() : -1; }

// Uses the transform's Position(), not the local one set by the callers, so the container's own
// placement counts. Moving the container alone does not move the circle until this runs again.
void MapNodeVisualization::PlaceShape() {
    const engine::Vector3 position = GetTransform().Position();
    shape.SetPosition(position.x, position.y);
}
