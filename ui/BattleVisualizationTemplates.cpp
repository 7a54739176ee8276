/*
 * Builds the object trees of the battle's drawings and files each builder under its template name.
 * A builder is handed a root object and fills it with named children and components, going through
 * two small helpers that create a child and put a component on it. The children's names are a
 * contract with the drawing classes, which look up their parts by name, so a rename here needs the
 * same rename there.
 */
#include "ui/BattleVisualizationTemplates.h"

#include <string>

#include "engine/drawing/Animator.h"
#include "engine/widgets/Image.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/drawing/Material.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Text.h"
#include "ui/ConnectionMaterial.h"
#include "ui/DefaultNodeModeVisualization.h"
#include "ui/DefendNodeModeVisualization.h"
#include "ui/MapConnectionVisualization.h"
#include "ui/MapNodeVisualization.h"
#include "ui/NodeAnimationController.h"
#include "ui/NodeRetakeAnimationController.h"
#include "ui/ShieldsVisualization.h"

namespace {

engine::Object& Child(engine::Object& parent, const char* name) { return *parent.Registry().Create(name, &parent); }

// T must be a component that can be added without arguments. The component comes back, not the
// child, so a caller can configure it in the same expression or drop the result.
template <class T>
T* Part(engine::Object& parent, const char* name) {
    return Child(parent, name).AddComponent<T>();
}

void BuildNode(engine::Object& root) {
    Part<engine::Image>(root, "Body")->SetSprite("Node/Body");
    Part<engine::Text>(root, "Value");
    Part<engine::Image>(root, "Selection")->SetSprite("Node/Selection");
    engine::Object& shields = Child(root, "Shields");
    shields.AddComponent<ShieldsVisualization>();
    Part<engine::Text>(shields, "Amount");
    Part<engine::Image>(shields, "Image")->SetSprite("Node/Shield");
    Part<engine::Image>(shields, "Outline")->SetSprite("Node/ShieldOutline");
    engine::Object& animation = Child(root, "Animation");
    animation.AddComponent<engine::Animator>();
    animation.AddComponent<NodeAnimationController>();
    // The retake picture hangs under "Animation", not under the root, so it shares that object's
    // transform and active state.
    engine::Object& retake = Child(animation, "Retake");
    retake.AddComponent<engine::Image>()->SetSprite("Node/Retake");
    retake.AddComponent<NodeRetakeAnimationController>();
    // Starts switched off, so a new node does not show the retake picture until something
    // activates it.
    retake.SetActive(false);
    // Attached last, when the named parts above already exist. A radius of 0.5 makes the selection
    // circle one unit across.
    root.AddComponent<MapNodeVisualization>()->SelectionShape().SetRadius(0.5f);
}

void BuildConnection(engine::Object& root) {
    Part<engine::LineRenderer>(root, "Line");
    Part<engine::LineRenderer>(root, "SpecialLine");
    // Added before the connection's drawing, which keeps a pointer to a ConnectionMaterial.
    auto* material = root.AddComponent<ConnectionMaterial>();
    material->SetDefaultMaterialReference(engine::Material("ConnectionLine"));
    material->SetDefaultColorAlfa(0.35f);
    root.AddComponent<MapConnectionVisualization>();
}

void BuildDefaultMode(engine::Object& root) {
    root.AddComponent<engine::Image>()->SetSprite("Node/ModeBackground");
    root.AddComponent<DefaultNodeModeVisualization>()->SetBackgroundMaterial(engine::Material("NodeModeBackground"));
}

void BuildDefendMode(engine::Object& root) {
    root.AddComponent<engine::Image>()->SetSprite("Node/ModeDefend");
    root.AddComponent<DefendNodeModeVisualization>();
}

}  // namespace

// Hands over functions, not finished objects. A new template needs its name constant, a builder
// and a line here.
void BattleVisualizationTemplates::Register(engine::Templates& templates) {
    templates.Register(std::string(NODE), BuildNode);
    templates.Register(std::string(CONNECTION), BuildConnection);
    templates.Register(std::string(DEFAULT_MODE), BuildDefaultMode);
    templates.Register(std::string(DEFEND_MODE), BuildDefendMode);
}
