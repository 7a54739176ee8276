/*
 * Builds the overlay's objects once, then only moves them and switches them on and off. Build
 * makes the box with its four edge strips and the note, keeps pointers to them in the component
 * and leaves both inactive. ShowBox and ShowNote turn window pixels into the canvas's reference
 * pixels through ToReference and place the rects by their centres. A note also starts a countdown
 * that Update runs down to HideNote, while the box stays until HideBox or OnDisable.
 */
#include "ui/battle/SelectionOverlay.h"

#include <algorithm>
#include <cmath>

#include "common/CommonExtensions.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/battle/BattleLookSettings.h"

namespace {

constexpr float kOverlayNoteWidth = 520.0f;
// The note's centre sits this far above the pointer (reference pixels), clear of the finger.
constexpr float kOverlayNoteLift = 56.0f;

// Puts a rect on object that lets the pointer through. Equal anchors make size the full size;
// where the anchors differ on an axis, size is added to the stretch between them, so 0 there
// follows the parent.
engine::RectTransform* OverlayRect(engine::Object& object, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                   engine::Vector2 size) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->SetSizeDelta(size);
    rect->raycastTarget = false;
    return rect;
}

void OverlayEdge(engine::Object& box, const char* name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                 engine::Vector2 size, const engine::Color& color) {
    engine::Object& edge = *box.Registry().Create(name, &box);
    OverlayRect(edge, anchorMin, anchorMax, size);
    edge.AddComponent<engine::Image>()->SetColor(color);
}

}  // namespace

void SelectionOverlay::Build(engine::Object& root, const BattleLookSettings& look) {
    const BattleLookSettings::DragFeedback& drag = look.dragFeedback;
    root.AddComponent<engine::RectTransform>()->raycastTarget = false;
    root.AddComponent<engine::Canvas>()->sortingOrder = 5;
    auto* overlay = root.AddComponent<SelectionOverlay>();

    engine::Object& box = *root.Registry().Create("SelectionBox", &root);
    overlay->box = OverlayRect(box, {0.0f, 0.0f}, {0.0f, 0.0f}, {});
    box.AddComponent<engine::Image>()->SetColor(drag.boxFillColor);
    const float edge = drag.boxEdgeWidth;
    // y grows downwards, so the top edge is anchored at y 0. Each strip stretches along its side
    // and has a fixed thickness across it, so ShowBox needs to resize only the box.
    OverlayEdge(box, "Top", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, edge}, drag.boxEdgeColor);
    OverlayEdge(box, "Bottom", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, edge}, drag.boxEdgeColor);
    OverlayEdge(box, "Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {edge, 0.0f}, drag.boxEdgeColor);
    OverlayEdge(box, "Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {edge, 0.0f}, drag.boxEdgeColor);
    box.SetActive(false);

    engine::Object& note = *root.Registry().Create("RefusalNote", &root);
    overlay->noteRect = OverlayRect(note, {0.0f, 0.0f}, {0.0f, 0.0f}, {kOverlayNoteWidth, drag.noteFontSize * 1.6f});
    overlay->noteText = note.AddComponent<engine::Text>();
    overlay->noteText->SetFontSize(drag.noteFontSize);
    overlay->noteText->SetColor(drag.noteColor);
    overlay->noteText->SetAlignment(engine::Text::Alignment::Center);
    overlay->noteSeconds = drag.noteSeconds;
    note.SetActive(false);
}

engine::Vector2 SelectionOverlay::ToReference(engine::Vector2 screen) const {
    return engine::Canvas::ScreenToReference(screen, GetEngine().ScreenSize());
}

void SelectionOverlay::ShowBox(engine::Vector2 from, engine::Vector2 to) {
    if (box == nullptr) return;
    const engine::Vector2 a = ToReference(from);
    const engine::Vector2 b = ToReference(to);
    // Midpoint and absolute differences give the same box for either drag direction: (300, 200) to
    // (100, 260) in reference pixels gives centre (200, 230) and size 200 by 60.
    box->SetAnchoredPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f});
    box->SetSizeDelta({std::abs(b.x - a.x), std::abs(b.y - a.y)});
    box->GetObject().SetActive(true);
}

void SelectionOverlay::HideBox() {
    if (box != nullptr) box->GetObject().SetActive(false);
}

bool SelectionOverlay::IsBoxShown() const { return box != nullptr && box->GetObject().ActiveSelf(); }

void SelectionOverlay::ShowNote(const std::string& key, engine::Vector2 at) {
    if (noteText == nullptr || noteRect == nullptr) return;
    noteText->SetText(CommonExtensions::Localize(key));
    const engine::Vector2 point = ToReference(at);
    // Half the note's size is the least distance of its centre from an edge: at 520 wide, a
    // pointer at x 100 gives x 260. The inner max keeps the upper limit from falling below the
    // lower one, which std::clamp does not allow, should the note be larger than the reference
    // area.
    const engine::Vector2 size = noteRect->sizeDelta;
    const engine::Vector2 reference = engine::RectTransform::kReferenceSize;
    // Kept whole on the screen near its edges.
    const float x = std::clamp(point.x, size.x * 0.5f, std::max(size.x * 0.5f, reference.x - size.x * 0.5f));
    const float y =
        std::clamp(point.y - kOverlayNoteLift, size.y * 0.5f, std::max(size.y * 0.5f, reference.y - size.y * 0.5f));
    noteRect->SetAnchoredPosition({x, y});
    noteText->GetObject().SetActive(true);
    // Set anew on each call, so a second note gets its full time rather than what the first had
    // left.
    noteLeftS = noteSeconds;
}

void SelectionOverlay::HideNote() {
    // Zero stops the countdown in Update, also when the note is hidden early.
    noteLeftS = 0.0f;
    if (noteText != nullptr) noteText->GetObject().SetActive(false);
}

bool SelectionOverlay::IsNoteShown() const { return noteText != nullptr && noteText->GetObject().ActiveSelf(); }

void SelectionOverlay::Update() {
    if (noteLeftS <= 0.0f) return;
    noteLeftS -= GetEngine().GetTime().unscaledDeltaTime;
    if (noteLeftS <= 0.0f) HideNote();
}

void SelectionOverlay::OnDisable() {
    HideBox();
    HideNote();
}
