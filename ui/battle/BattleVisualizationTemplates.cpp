/*
 * Registers one builder per battle drawing; when a builder runs, it fills the root object it is
 * given with children, components and settings. Every Register overload ends in the one that takes
 * both a look and layout files, which copies the look and reads the theme colours into one
 * constant bundle. Each builder holds a share of that bundle, so it outlives the call. A look or
 * theme changed after registration therefore does not reach the templates registered before. The
 * small helpers make a named child, add one component and place it, while the Build functions
 * combine them.
 */
#include "ui/battle/BattleVisualizationTemplates.h"

#include <memory>
#include <string>

#include "content/UILayoutFiles.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/drawing/Animator.h"
#include "engine/drawing/DrawLayer.h"
#include "engine/drawing/LevelOfDetail.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/drawing/Material.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "ui/battle/BattleDrawLayers.h"
#include "ui/battle/BattleLookSettings.h"
#include "ui/battle/ConnectionMaterial.h"
#include "ui/battle/DefaultNodeModeVisualization.h"
#include "ui/battle/DefendNodeModeVisualization.h"
#include "ui/battle/MapConnectionVisualization.h"
#include "ui/battle/MapNodeVisualization.h"
#include "ui/battle/NodeAnimationController.h"
#include "ui/battle/NodeRetakeAnimationController.h"
#include "ui/battle/ShieldsVisualization.h"
#include "ui/battle/StarFieldBackground.h"
#include "ui/battle/WorldRingDrawing.h"

namespace {

// Declared ahead so the alias can name it before its definition. The pointee is const because all
// builders read the same bundle, and a write by one would show in the others' drawings.
struct BattleTemplateLook;
using SharedLook = std::shared_ptr<const BattleTemplateLook>;

// A world text's size is in hundredths of a world unit.
constexpr float kWorldTextUnitsPerWorldUnit = 100.0f;

// The colours of the drawings that are no side's, from the theme.
struct BattleThemeColors {
    engine::Color rimLight;
    engine::Color defendBarrier;
    engine::Color lineFallback;
};

// The colours are copied out by value, so the layout files are needed only while this runs.
BattleThemeColors ReadBattleThemeColors(UILayoutFiles& files) {
    return {files.ThemeColor("BattleRimLight"), files.ThemeColor("BattleDefendBarrier"),
            files.ThemeColor("BattleLineFallback")};
}

// What the templates build from: the look and the theme's colours, shared by every copy.
struct BattleTemplateLook {
    BattleLookSettings look;
    BattleThemeColors colors;
};

// The child is made in the parent's own registry and returned as a reference, so callers can chain
// on it without a null check.
engine::Object& Child(engine::Object& parent, const char* name) { return *parent.Registry().Create(name, &parent); }

// Makes a child that carries one component and returns the component; callers reach the child
// again through GetObject.
template <class T>
T* Part(engine::Object& parent, const char* name) {
    return Child(parent, name).AddComponent<T>();
}

// Moves and scales in the plane only: x and z stay 0 and the z scale stays 1. The scale serves as
// the size, so the size is in the parent's units.
void PlaceLookPart(engine::Object& object, float y, float size) {
    object.GetTransform().SetLocalPosition({0.0f, y, 0.0f});
    object.GetTransform().SetLocalScale({size, size, 1.0f});
}

// Each call adds a DrawLayer component, so call it once per object. A child that needs a different
// layer gets its own, as the lines of a connection do.
void SetBattleLayer(engine::Object& root, int order) { root.AddComponent<engine::DrawLayer>()->order = order; }

// The height is in world units and is converted to a font size: a height of 0.5 becomes 0.5 * 100
// = 50. The text is centred on x = 0 and shifted only by y.
engine::Text* WorldText(engine::Object& parent, const char* name, float height, float y) {
    auto* text = Part<engine::Text>(parent, name);
    text->SetFontSize(height * kWorldTextUnitsPerWorldUnit);
    text->SetAlignment(engine::Text::Alignment::Center);
    text->GetTransform().SetLocalPosition({0.0f, y, 0.0f});
    return text;
}

engine::Image* WorldImage(engine::Object& parent, const char* name, const char* sprite, float y, float size) {
    auto* image = Part<engine::Image>(parent, name);
    image->SetSprite(sprite);
    PlaceLookPart(image->GetObject(), y, size);
    return image;
}

// Sets only the shape. The colour is left at the component's default unless the caller sets it on
// the returned ring, as the selection ring does.
WorldRingDrawing* AddLookRing(engine::Object& parent, const char* name, float radius, float thickness) {
    auto* ring = Part<WorldRingDrawing>(parent, name);
    ring->radius = radius;
    ring->thickness = thickness;
    return ring;
}

// Builds the body, the value text, the selection ring, the shield group and the retake flash, then
// adds the node's own component last, when all the named children exist.
void BuildNode(engine::Object& root, const BattleTemplateLook& shared) {
    const BattleLookSettings& look = shared.look;
    SetBattleLayer(root, BattleDrawLayers::NODES);
    // Image sizes are diameters while the look stores radii: a node radius of 0.75 gives a body
    // 1.5 wide. The retake flash reuses this size so that it starts exactly as large as the body.
    const float bodySize = 2.0f * look.nodeRadius;
    engine::Image* body = WorldImage(root, "Body", "Node/Body", 0.0f, bodySize);
    auto* detail = root.AddComponent<engine::LevelOfDetail>();
    detail->radius = look.nodeRadius;
    detail->plainBelowPixels = look.plainNodeBelowPixels;
    // The simplified drawing takes its colour from the body image, so the body has to be made
    // before this.
    detail->colorFrom = body;
    WorldText(root, "Value", look.chargeTextSize, 0.0f);
    AddLookRing(root, "Selection", look.selectionRingRadius, look.selectionThickness)->color = look.selectionColor;

    engine::Object& shields = Child(root, "Shields");
    auto* shieldDrawing = shields.AddComponent<ShieldsVisualization>();
    shieldDrawing->ringLighten = look.shieldRingLighten;
    shieldDrawing->ringLight = shared.colors.rimLight;
    // The badge follows the amount's text size, so both grow together: a text of 0.4 with a ratio
    // of 1.5 gives a badge of 0.6. Image, outline and amount share one y offset to stay stacked.
    const float badge = look.shieldTextSize * look.shieldBadgePerText;
    AddLookRing(shields, "Ring", look.shieldRadius, look.shieldThickness);
    WorldImage(shields, "Image", "Node/Shield", look.shieldOffsetY, badge);
    WorldImage(shields, "Outline", "Node/ShieldOutline", look.shieldOffsetY, badge);
    WorldText(shields, "Amount", look.shieldTextSize, look.shieldOffsetY);

    engine::Object& animation = Child(root, "Animation");
    animation.AddComponent<engine::Animator>();
    animation.AddComponent<NodeAnimationController>();
    // The flash hangs under the animation object, not the root, and has its own image and
    // controller.
    engine::Object& retake = Child(animation, "Retake");
    retake.AddComponent<engine::Image>()->SetSprite("Node/Retake");
    PlaceLookPart(retake, 0.0f, bodySize);
    auto* flash = retake.AddComponent<NodeRetakeAnimationController>();
    flash->startSize = bodySize;
    flash->growth = look.retakeGrowth;
    flash->duration = look.retakeDuration;
    // Switched off only after it is fully set up, so a new node shows no flash.
    retake.SetActive(false);

    // The selection shape has its own radius in the look, so the area for selecting can differ
    // from the drawn body.
    root.AddComponent<MapNodeVisualization>()->SelectionShape().SetRadius(look.selectionRadius);
}

// The root and its two line children sit on different layers, so the packets painted by the root's
// drawing are ordered apart from the lines.
void BuildConnection(engine::Object& root, const BattleTemplateLook& shared) {
    const BattleLookSettings& look = shared.look;
    SetBattleLayer(root, BattleDrawLayers::PACKETS);
    auto* line = Part<engine::LineRenderer>(root, "Line");
    line->width = look.lineWidth;
    SetBattleLayer(line->GetObject(), BattleDrawLayers::LINES);
    auto* special = Part<engine::LineRenderer>(root, "SpecialLine");
    SetBattleLayer(special->GetObject(), BattleDrawLayers::LINES);
    special->width = look.specialLineWidth;
    special->color = look.specialLineColor;
    auto* material = root.AddComponent<ConnectionMaterial>();
    material->SetDefaultMaterialReference(engine::Material("ConnectionLine"));
    material->SetDefaultColorAlfa(look.defaultColorAlfa);
    material->fallbackColor = shared.colors.lineFallback;
    auto* drawing = root.AddComponent<MapConnectionVisualization>();
    drawing->packetRadius = look.packetRadius;
    drawing->packetTextSize = look.packetTextSize;
    drawing->attackIconSprite = look.attackIconSprite;
    drawing->attackIconSize = look.attackIconSize;
    drawing->attackIconLift = look.attackIconLift;
    // Turns the node's pixel threshold into pixels per world unit by dividing by the node's
    // diameter: 30 pixels with a radius of 0.75 gives 30 / 1.5 = 20. Lines and nodes thus turn
    // plain at the same zoom. A radius of zero would divide by zero, so the component then keeps
    // its own default.
    if (look.nodeRadius > 0.0f) drawing->plainBelowPixelsPerUnit = look.plainNodeBelowPixels / (2.0f * look.nodeRadius);
}

// Common setup for both mode drawings. It takes the shared pointer, not a plain reference, because
// the drawing is handed a share of the look.
template <class Drawing>
void FinishModeDrawing(engine::Object& root, const SharedLook& shared) {
    // An aliasing pointer: it points at the look inside the bundle but counts as an owner of the
    // whole bundle. No second copy of the look is made, and the bundle lives as long as any holder
    // of this pointer.
    const std::shared_ptr<const BattleLookSettings> look(shared, &shared->look);
    auto* drawing = root.AddComponent<Drawing>();
    drawing->SetBackgroundMaterial(engine::Material("NodeModeBackground"));
    drawing->SetLook(look);
    drawing->badge.radiusPerMinimumLabel = look->modeBadgePerMinimumLabel;
    drawing->badge.outlineLighten = look->modeBadgeOutlineLighten;
    drawing->badge.outlineLight = shared->colors.rimLight;
    drawing->badge.offset = {look->modeIconOffsetX, look->modeIconOffsetY};
    drawing->badge.radius = look->modeBadgeRadius;
    drawing->badge.outline = look->modeBadgeOutline;
    drawing->badge.iconSize = look->modeIconSize;
}

void BuildDefaultMode(engine::Object& root, const SharedLook& look) {
    FinishModeDrawing<DefaultNodeModeVisualization>(root, look);
}

// A light barrier around the node, under the badge.
void BuildDefendMode(engine::Object& root, const SharedLook& shared) {
    FinishModeDrawing<DefendNodeModeVisualization>(root, shared);
    const BattleLookSettings& look = shared->look;
    // Found without a null check because the call above has just added it to this root.
    auto* drawing = root.GetComponent<DefendNodeModeVisualization>();
    drawing->badge.aroundSprite = "Node/DefendBarrier";
    // A diameter again: a shield radius of 0.8 with a ratio of 1.25 gives 2 * 0.8 * 1.25 = 2.0, so
    // the barrier scales with the shield ring.
    drawing->badge.aroundSize = 2.0f * look.shieldRadius * look.defendBarrierPerShieldRadius;
    drawing->badge.aroundColor = shared->colors.defendBarrier;
}

// Everything is set on the root itself, with no children. Configure receives the star settings and
// the backdrop colour; the label size and the aspect are set separately as fields.
void BuildStarField(engine::Object& root, const BattleTemplateLook& shared) {
    const BattleLookSettings& look = shared.look;
    SetBattleLayer(root, BattleDrawLayers::STAR_FIELD);
    auto* sky = root.AddComponent<StarFieldBackground>();
    sky->Configure(look.starField, look.backgroundColor);
    sky->minimumLabelReferencePixels = look.minimumLabelSize;
    sky->narrowestAspect = look.narrowestAspect;
}

}  // namespace

void BattleVisualizationTemplates::Register(engine::Templates& templates) {
    Register(templates, BattleLookSettings::Instance());
}

// The layout files can be a local here, since only the colours read from them are kept.
void BattleVisualizationTemplates::Register(engine::Templates& templates, const BattleLookSettings& look) {
    UILayoutFiles files;
    Register(templates, look, files);
}

void BattleVisualizationTemplates::Register(engine::Templates& templates, UILayoutFiles& files) {
    Register(templates, BattleLookSettings::Instance(), files);
}

void BattleVisualizationTemplates::Register(engine::Templates& templates, const BattleLookSettings& look,
                                            UILayoutFiles& files) {
    // One allocation serves all templates. The look is copied here, so the caller may change or
    // drop its own afterwards.
    auto shared = std::make_shared<const BattleTemplateLook>(BattleTemplateLook{look, ReadBattleThemeColors(files)});
    // Each lambda captures the pointer by value and so co-owns the bundle. The node, line and star
    // field builders only read it while they run and get a reference; the mode builders pass
    // ownership on and get the pointer.
    templates.Register(std::string(NODE), [shared](engine::Object& root) { BuildNode(root, *shared); });
    templates.Register(std::string(CONNECTION), [shared](engine::Object& root) { BuildConnection(root, *shared); });
    templates.Register(std::string(DEFAULT_MODE), [shared](engine::Object& root) { BuildDefaultMode(root, shared); });
    templates.Register(std::string(DEFEND_MODE), [shared](engine::Object& root) { BuildDefendMode(root, shared); });
    templates.Register(std::string(STAR_FIELD), [shared](engine::Object& root) { BuildStarField(root, *shared); });
}
