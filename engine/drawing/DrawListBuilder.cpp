/*
 * Turns the live object tree into a DrawList for one window size. Build gathers the active roots,
 * enabled canvases and main camera, then records the world pass and after it the canvas pass. The
 * world pass first collects drawable components into items, sorts them by layer order and turns
 * each into commands, leaving out what falls outside the camera's view. The canvas pass walks each
 * canvas subtree directly in hierarchy order, carrying group alpha down and converting reference
 * pixels to window pixels. Both passes lean on members set earlier in the same Build, so the order
 * of the steps matters.
 */
#include "engine/drawing/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/drawing/DrawLayer.h"
#include "engine/drawing/DrawList.h"
#include "engine/drawing/ICanvasDrawing.h"
#include "engine/drawing/IPainter.h"
#include "engine/drawing/LevelOfDetail.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/drawing/Material.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

namespace engine {

namespace {

// What drawings paint with while a frame is recorded: each shape becomes a command of the list,
// in the units of the pass.
class DrawListRecorder : public IPainter {
public:
    // The list and the cull are held by pointer and must outlive the recorder. A null cull records
    // every shape, which is how the canvas pass uses it; the world pass hands in the camera's
    // bounds.
    DrawListRecorder(DrawList& list, std::uint64_t object, float minimumLabelHeight, const WorldCull* cull = nullptr,
                     float pixelsPerUnit = 0.0f)
        : list_(&list),
          object_(object),
          minimumLabelHeight_(minimumLabelHeight),
          cull_(cull),
          pixelsPerUnit_(pixelsPerUnit) {}

    void Disc(const Vector2& center, float radius, const Color& color) override {
        if (Hidden(center, radius, radius)) return;
        DrawCommand command = Start(DrawOp::Disc, color);
        command.point = center;
        command.value = radius;
        list_->Add(command);
    }
    void Ring(const Vector2& center, float radius, float thickness, const Color& color) override {
        // The radius is the middle of the band, so half the thickness lies outside it: radius 10
        // with thickness 4 reaches 12.
        const float outer = radius + std::abs(thickness) * 0.5f;
        if (Hidden(center, outer, outer)) return;
        DrawCommand command = Start(DrawOp::Ring, color);
        command.point = center;
        command.value = radius;
        command.value2 = thickness;
        list_->Add(command);
    }
    void Line(const Vector2& from, const Vector2& to, float width, const Color& color) override {
        if (cull_ != nullptr && !cull_->ShowsSegment(from, to, width)) return;
        DrawCommand command = Start(DrawOp::Line, color);
        command.point = from;
        command.size = to;
        command.value = width;
        list_->Add(command);
    }
    void Box(const Vector2& center, const Vector2& size, const Color& color) override {
        if (Hidden(center, std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f)) return;
        DrawCommand command = Start(DrawOp::Box, color);
        command.point = center;
        command.size = size;
        list_->Add(command);
    }
    void Sprite(std::string_view sprite, const Vector2& center, const Vector2& size, const Color& color) override {
        if (Hidden(center, std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f)) return;
        DrawCommand command = Start(DrawOp::Sprite, color);
        command.point = center;
        command.size = size;
        list_->Add(command, sprite);
    }
    void Label(std::string_view text, const Vector2& center, float height, const Color& color) override {
        // Tested at the larger of the asked and the minimum height, since a small label may be
        // shown enlarged and reach into view. The command still carries the height that was asked
        // for.
        if (cull_ != nullptr && !cull_->ShowsLabel(center, std::max(height, minimumLabelHeight_), text)) return;
        DrawCommand command = Start(DrawOp::Label, color);
        command.point = center;
        command.value = height;
        list_->Add(command, text);
    }
    float MinimumLabelHeight() const override { return minimumLabelHeight_; }
    float PixelsPerUnit() const override { return pixelsPerUnit_; }

private:
    bool Hidden(const Vector2& center, float halfWidth, float halfHeight) const {
        return cull_ != nullptr && !cull_->ShowsBox(center, halfWidth, halfHeight);
    }

    // Fields that a shape does not set keep DrawCommand's defaults; the text range is filled in by
    // DrawList::Add.
    DrawCommand Start(DrawOp op, const Color& color) const {
        DrawCommand command;
        command.op = op;
        command.object = object_;
        command.color = color;
        return command;
    }

    DrawList* list_;
    std::uint64_t object_;
    float minimumLabelHeight_;
    const WorldCull* cull_;
    float pixelsPerUnit_;
};

// Only a Behaviour has an enabled flag here, so a component of another kind counts as shown.
bool IsShownForDrawing(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return behaviour == nullptr || behaviour->Enabled();
}

// The material's tint replaces the line's own colour as a whole, and "_Alpha" then overrides the
// tint's alpha. Without a "_LineColor" the material changes nothing, even if it has an "_Alpha".
Color DrawnLineColor(const LineRenderer& line) {
    const Material* material = line.GetMaterial();
    if (material == nullptr) return line.color;
    const Color* tint = material->GetColor("_LineColor");
    if (tint == nullptr) return line.color;
    Color result = *tint;
    if (const float* alpha = material->GetFloat("_Alpha")) result.a = *alpha;
    return result;
}

// The material's background replaces red, green and blue only; alpha still comes from the image,
// so fading an image works with or without a material.
Color DrawnImageColor(const Image& image) {
    Color result = image.GetColor();
    if (const Material* material = image.GetMaterial()) {
        if (const Color* background = material->GetColor("_BackgroundColor")) {
            result.r = background->r;
            result.g = background->g;
            result.b = background->b;
        }
    }
    return result;
}

int DrawnTextAlignment(const Text& text) {
    switch (text.GetAlignment()) {
        case Text::Alignment::Left: return -1;
        case Text::Alignment::Right: return 1;
        case Text::Alignment::Center: return 0;
    }
    // Reached only by a value outside the three named alignments, which is then drawn centred.
    return 0;
}

}  // namespace

// Tests the upright box around the segment, widened by half the width on each side. From (0, 0) to
// (10, 4) with width 2, the centre is (5, 2) and the half sizes are 6 and 3. A diagonal line can
// pass this test although only a corner of its box is in view, which costs a command but loses no
// line.
bool WorldCull::ShowsSegment(const Vector2& from, const Vector2& to, float width) const {
    const float half = std::abs(width) * 0.5f;
    const Vector2 center{(from.x + to.x) * 0.5f, (from.y + to.y) * 0.5f};
    return ShowsBox(center, std::abs(to.x - from.x) * 0.5f + half, std::abs(to.y - from.y) * 0.5f + half);
}

// Estimates the label's extent without font metrics: height 2 and the text "abc" give a half width
// of 2 * (0.55 * 3 + 0.5) = 4.3 and a half height of 1.5. The width counts the bytes of the whole
// text, so line breaks and multi-byte characters make the estimate wider, not narrower.
bool WorldCull::ShowsLabel(const Vector2& center, float height, std::string_view text) const {
    const float h = std::abs(height);
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    return ShowsBox(center, h * (0.55f * static_cast<float>(text.size()) + 0.5f), h * 0.75f * lines);
}

// Begin has to run first, because both passes read the roots, canvases and camera it gathers. The
// world comes before the canvases, as the canvas pass starts at whatever size the list has reached
// by then.
void DrawListBuilder::Build(const Engine& engine, const Vector2& screen, DrawList& list) {
    Begin(engine, screen, list);
    AddWorld();
    AddCanvases();
}

// One pass over the objects: the tops of the hierarchy, the canvases and the main camera (the
// first active one, as Camera::Main finds it).
void DrawListBuilder::Begin(const Engine& engine, const Vector2& screen, DrawList& list) {
    list_ = &list;
    list.Clear();
    screen_ = screen;
    roots_.clear();
    canvases_.clear();
    items_.clear();
    camera_ = nullptr;
    for (const Object* object : engine.GetObjects().Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        if (object->Parent() == nullptr) roots_.push_back(object);
        for (const auto& component : object->Components()) {
            if (const auto* canvas = dynamic_cast<const Canvas*>(component.get())) {
                // Canvases are gathered at any depth, so one nested in another gets its own entry
                // here and is skipped when the outer one is walked.
                if (canvas->Enabled()) canvases_.push_back(canvas);
            } else if (camera_ == nullptr) {
                const auto* camera = dynamic_cast<const Camera*>(component.get());
                if (camera != nullptr && camera->isMain && camera->IsActiveAndEnabled()) camera_ = camera;
            }
        }
    }
    // Without an active main camera the frame is cleared to black and AddWorld records nothing,
    // while the canvases are still drawn.
    list.background = camera_ != nullptr ? camera_->backgroundColor : Color::Black();
}

void DrawListBuilder::AddWorld() {
    items_.clear();
    if (camera_ != nullptr && screen_.x > 0.0f && screen_.y > 0.0f) {
        pixelsPerUnit_ = camera_->PixelsPerUnit(screen_);
        // The same fit as the canvases use, so the smallest label height, given in reference
        // pixels, grows and shrinks with the interface.
        const float uiScale =
            std::min(screen_.x / RectTransform::kReferenceSize.x, screen_.y / RectTransform::kReferenceSize.y);
        minimumLabelPixels_ = camera_->minimumLabelReferencePixels * uiScale;
        DrawCommand view;
        view.op = DrawOp::WorldView;
        view.point = Vector2::FromVector3(camera_->GetObject().GetTransform().Position());
        view.size = screen_;
        view.value = pixelsPerUnit_;
        view.value2 = minimumLabelPixels_;
        list_->Add(view);
        // Two window pixels beyond the edges: lines and rings fade out over one. A camera of no
        // sensible scale leaves everything in.
        if (std::isfinite(pixelsPerUnit_) && pixelsPerUnit_ > 0.0f) {
            // Half the window in world units around the eye: an 800 by 600 window at 100 pixels
            // per unit shows 4 units to each side and 3 up and down, with a margin of 0.02.
            const float halfWidth = screen_.x * 0.5f / pixelsPerUnit_;
            const float halfHeight = screen_.y * 0.5f / pixelsPerUnit_;
            cull_.min = {view.point.x - halfWidth, view.point.y - halfHeight};
            cull_.max = {view.point.x + halfWidth, view.point.y + halfHeight};
            cull_.margin = 2.0f / pixelsPerUnit_;
        } else {
            cull_.min = {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
            cull_.max = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
            cull_.margin = 0.0f;
        }
        for (const Object* root : roots_) CollectWorld(*root, 0);
        // std::sort does not keep equal elements in order, so the sequence number settles ties and
        // components of one layer order stay in hierarchy order.
        std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        for (const WorldItem& item : items_) AddWorldItem(item);
    }
    // Counts the collected items, including those that AddWorldItem then leaves out as out of
    // view; it is 0 when there is no camera or the window is empty.
    list_->worldItems = items_.size();
}

void DrawListBuilder::CollectWorld(const Object& object, int order) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    // A canvas and its whole subtree belong to the canvas pass. The test does not ask whether the
    // canvas is enabled, so a disabled one does not make its widgets appear in the world.
    if (object.GetComponent<Canvas>() != nullptr) return;
    // The order is a by-value parameter: a layer replaces the inherited order for this object and
    // its subtree, and siblings keep the parent's.
    if (const auto* layer = object.GetComponent<DrawLayer>()) order = layer->order;
    if (const auto* detail = object.GetComponent<LevelOfDetail>()) {
        // The object's size on screen in pixels: radius 0.5, scale 2 and 10 pixels per unit give
        // 20. Below the threshold one plain disc stands for the object, and the return leaves out
        // its other components and all its children; at exactly the threshold it is drawn in full.
        const float diameter = 2.0f * detail->radius * std::abs(object.GetTransform().LossyScale().x) * pixelsPerUnit_;
        if (diameter < detail->plainBelowPixels) {
            items_.push_back({order, static_cast<std::uint32_t>(items_.size()), ItemKind::Plain, detail, nullptr});
            return;
        }
    }
    for (const auto& owned : object.Components()) {
        const Component* component = owned.get();
        if (!IsShownForDrawing(*component)) continue;
        // The number of items so far serves as the sequence, so it rises in the order of the walk.
        // The kind given here is only a placeholder until the tests below settle it.
        WorldItem item{order, static_cast<std::uint32_t>(items_.size()), ItemKind::Line, component, nullptr};
        // Tested first, so a component that draws itself does so even if it is also one of the
        // built-in kinds below.
        if (const auto* drawing = dynamic_cast<const IWorldDrawing*>(component)) {
            item.kind = ItemKind::Drawing;
            item.drawing = drawing;
        } else if (dynamic_cast<const LineRenderer*>(component) != nullptr) {
            item.kind = ItemKind::Line;
        } else if (dynamic_cast<const Image*>(component) != nullptr) {
            item.kind = ItemKind::Image;
        } else if (dynamic_cast<const Text*>(component) != nullptr) {
            item.kind = ItemKind::Text;
        } else {
            continue;
        }
        items_.push_back(item);
    }
    // Children are collected after their parent's components, so within one layer order they are
    // drawn on top of it.
    for (const Object* child : object.Children()) CollectWorld(*child, order);
}

// Records one collected item. The static casts below rely on CollectWorld having paired each kind
// with a component of that type, so a new kind must be added in both places.
void DrawListBuilder::AddWorldItem(const WorldItem& item) {
    const Object& object = item.component->GetObject();
    DrawCommand command;
    command.object = object.InstanceId();
    switch (item.kind) {
        case ItemKind::Drawing: {
            // The recorder works in world units, so the label minimum is converted from pixels: 12
            // pixels at 48 pixels per unit become 0.25. Culling is done shape by shape, so a
            // drawing partly in view records only the parts that pass.
            DrawListRecorder recorder(*list_, command.object,
                                      pixelsPerUnit_ > 0.0f ? minimumLabelPixels_ / pixelsPerUnit_ : 0.0f, &cull_,
                                      pixelsPerUnit_);
            item.drawing->DrawWorld(recorder);
            break;
        }
        case ItemKind::Plain: {
            const auto& detail = static_cast<const LevelOfDetail&>(*item.component);
            const Transform& transform = object.GetTransform();
            command.op = DrawOp::Disc;
            command.point = Vector2::FromVector3(transform.Position());
            command.value = detail.radius * std::abs(transform.LossyScale().x);
            if (!cull_.ShowsBox(command.point, command.value, command.value)) break;
            const Image* source = detail.colorFrom.Get();
            // The image's drawn colour, material included, wins over the detail's own colour, so
            // the plain disc matches the image it stands for.
            command.color = source != nullptr ? DrawnImageColor(*source) : detail.color;
            list_->Add(command);
            break;
        }
        case ItemKind::Line: {
            const auto& line = static_cast<const LineRenderer&>(*item.component);
            command.op = DrawOp::Line;
            // The two points are used as world coordinates without applying the object's
            // transform. The end point travels in the size field, as DrawOp::Line expects.
            command.point = Vector2::FromVector3(line.GetPosition(0));
            command.size = Vector2::FromVector3(line.GetPosition(1));
            command.value = line.width;
            if (!cull_.ShowsSegment(command.point, command.size, command.value)) break;
            command.color = DrawnLineColor(line);
            list_->Add(command);
            break;
        }
        case ItemKind::Image: {
            const auto& image = static_cast<const Image&>(*item.component);
            const Transform& transform = object.GetTransform();
            const Vector3 scale = transform.LossyScale();
            command.op = DrawOp::WorldImage;
            command.point = Vector2::FromVector3(transform.Position());
            // An image in the world is one unit square before scaling, so the world scale is its
            // size. The sign is kept in the command, and only the visibility test takes absolute
            // values.
            command.size = {scale.x, scale.y};
            if (!cull_.ShowsBox(command.point, std::abs(scale.x) * 0.5f, std::abs(scale.y) * 0.5f)) break;
            command.value = image.GetType() == Image::Type::Filled ? image.FillAmount() : 1.0f;
            command.color = DrawnImageColor(image);
            list_->Add(command, image.Sprite());
            break;
        }
        case ItemKind::Text: {
            const auto& text = static_cast<const Text&>(*item.component);
            const Transform& transform = object.GetTransform();
            command.op = DrawOp::Label;
            command.point = Vector2::FromVector3(transform.Position());
            // A font size of 100 is one world unit high before scaling: size 36 at scale 2 gives
            // 0.72.
            command.value = text.FontSize() / 100.0f * std::abs(transform.LossyScale().y);
            // The minimum height serves the visibility test only; the command keeps the text's own
            // height, and the painter learns the minimum from value2 of the WorldView command.
            const float shownHeight =
                std::max(command.value, pixelsPerUnit_ > 0.0f ? minimumLabelPixels_ / pixelsPerUnit_ : 0.0f);
            if (!cull_.ShowsLabel(command.point, shownHeight, text.GetText())) break;
            command.color = text.GetColor();
            list_->Add(command, text.GetText());
            break;
        }
    }
}

void DrawListBuilder::AddCanvases() {
    // Marked before any canvas command is added, so CanvasStart is the index of the first one, or
    // the list's size if there is none.
    list_->MarkCanvasPass();
    // Higher sorting orders are drawn later and so on top; equal ones go by instance id, which
    // keeps their order the same from frame to frame.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetObject().InstanceId() < b->GetObject().InstanceId();
    });
    // Matches neither clip kind, so the first canvas always records its clip instead of relying on
    // what the painter had before.
    canvasClipKind_ = -1;
    for (const Canvas* canvas : canvases_) AddCanvas(*canvas);
}

void DrawListBuilder::AddCanvas(const Canvas& canvas) {
    if (screen_.x <= 0.0f || screen_.y <= 0.0f) return;
    const Vector2 reference = RectTransform::kReferenceSize;
    // The largest scale at which the whole reference screen fits, centred in the window. A 100 by
    // 50 reference in a 200 by 200 window gets min(2, 4) = 2 and the offset (0, 50).
    const float scale = std::min(screen_.x / reference.x, screen_.y / reference.y);
    const Vector2 offset{(screen_.x - reference.x * scale) * 0.5f, (screen_.y - reference.y * scale) * 0.5f};
    DrawCommand view;
    view.op = DrawOp::ReferenceView;
    view.value = scale;
    view.point = offset;
    list_->Add(view);
    // A letterboxed canvas draws only on the reference screen: what scrolls past its edges
    // stays out of the bands. A clip is recorded only where it changes, as a backend may have to
    // hand over what it holds before changing it.
    const int clipKind = canvas.fillWindow ? 1 : 0;
    // Comparing the kind is enough, because the letterbox rectangle depends only on the window and
    // is the same for each letterboxed canvas of the frame.
    if (clipKind != canvasClipKind_) {
        canvasClipKind_ = clipKind;
        DrawCommand clip;
        clip.object = canvas.GetObject().InstanceId();
        if (canvas.fillWindow) {
            clip.op = DrawOp::NoClip;
        } else {
            clip.op = DrawOp::Clip;
            clip.rect = {static_cast<float>(std::lround(offset.x)), static_cast<float>(std::lround(offset.y)),
                         static_cast<float>(std::lround(reference.x * scale)),
                         static_cast<float>(std::lround(reference.y * scale))};
        }
        list_->Add(clip);
    }
    const Object& root = canvas.GetObject();
    const Object* parent = root.Parent();
    // The walk starts at the canvas, so the alpha of groups above it has to be fetched here. It
    // starts from the parent because AddCanvasObject applies the canvas object's own group, which
    // would otherwise count twice.
    const float alpha = parent != nullptr ? CanvasGroup::EffectiveAlpha(*parent) : 1.0f;
    AddCanvasObject(root, root, alpha, scale, offset);
}

void DrawListBuilder::AddCanvasObject(const Object& object, const Object& canvasRoot, float alpha, float scale,
                                      const Vector2& offset) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    // A canvas inside another is drawn in its own turn.
    if (&object != &canvasRoot && object.GetComponent<Canvas>() != nullptr) return;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
        // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25, while a group that
        // ignores its parents starts again from its own 0.5.
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    }
    const auto* rect = object.GetComponent<RectTransform>();
    // An object without a RectTransform gets the whole reference screen as its area.
    UIRect area{0.0f, 0.0f, RectTransform::kReferenceSize.x, RectTransform::kReferenceSize.y};
    if (rect != nullptr) area = rect->ScreenRect();
    const PixelRect pixels{offset.x + area.xMin * scale, offset.y + area.yMin * scale, area.Width() * scale,
                           area.Height() * scale};
    // Only this object's own components are skipped at zero alpha. The children are still walked,
    // since a group below may ignore its parents and be visible.
    if (alpha > 0.0f) {
        const std::uint64_t id = object.InstanceId();
        for (const auto& owned : object.Components()) {
            const Component* component = owned.get();
            DrawCommand command;
            command.object = id;
            if (const auto* image = dynamic_cast<const Image*>(component)) {
                if (!image->Enabled()) continue;
                command.op = DrawOp::ScreenSprite;
                command.color = DrawnImageColor(*image);
                command.color.a *= alpha;
                command.rect = pixels;
                command.value = image->GetType() == Image::Type::Filled ? image->FillAmount() : 1.0f;
                list_->Add(command, image->Sprite());
            } else if (const auto* line = dynamic_cast<const LineRenderer*>(component)) {
                // On a canvas a line's points are reference pixels from its rectangle's centre.
                if (!line->Enabled()) continue;
                command.op = DrawOp::ScreenLine;
                command.color = DrawnLineColor(*line);
                command.color.a *= alpha;
                const Vector2 center{pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f};
                const Vector3& from = line->GetPosition(0);
                const Vector3& to = line->GetPosition(1);
                // Offsets are scaled and added on both axes, so a positive y goes down the window,
                // unlike in the world pass.
                command.point = {center.x + from.x * scale, center.y + from.y * scale};
                command.size = {center.x + to.x * scale, center.y + to.y * scale};
                command.value = line->width * scale;
                list_->Add(command);
            } else if (const auto* text = dynamic_cast<const Text*>(component)) {
                if (!text->Enabled()) continue;
                command.op = text->DrawnFromGlyphs() ? DrawOp::ScreenGlyphs : DrawOp::ScreenLabel;
                command.color = text->GetColor();
                command.color.a *= alpha;
                const int alignment = DrawnTextAlignment(*text);
                // The anchor is the edge or middle that the text is aligned to: a rectangle from x
                // 100 with width 200 gives 100 for left, 200 for centre and 300 for right.
                // Vertically it is always the middle.
                const float anchorX = alignment < 0   ? pixels.x
                                      : alignment > 0 ? pixels.x + pixels.width
                                                      : pixels.x + pixels.width * 0.5f;
                command.point = {anchorX, pixels.y + pixels.height * 0.5f};
                command.alignment = static_cast<std::int8_t>(alignment);
                // Rounded to whole pixels: a font size of 15 at scale 1.5 is 22.5 and becomes 23.
                command.pixels = static_cast<int>(std::lround(text->FontSize() * scale));
                list_->Add(command, text->GetText());
            } else if (const auto* drawing = dynamic_cast<const ICanvasDrawing*>(component)) {
                if (!IsShownForDrawing(*component)) continue;
                // Without a cull every shape is recorded, and the canvas's clip bounds what shows.
                // The drawing works in reference pixels under the current ReferenceView, so it
                // gets the unscaled area, and it has to apply alpha itself because the recorder
                // does not.
                DrawListRecorder recorder(*list_, id, 0.0f);
                drawing->DrawCanvas(recorder, area, alpha);
            }
        }
    }
    for (const Object* child : object.Children()) AddCanvasObject(*child, canvasRoot, alpha, scale, offset);
}

}  // namespace engine
