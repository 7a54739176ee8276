#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Camera.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/drawing/DrawLayer.h"
#include "engine/drawing/ICanvasDrawing.h"
#include "engine/drawing/IPainter.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/drawing/Material.h"
#include "engine/files/Folders.h"
#include "engine/sdl/SdlDrawBatch.h"
#include "engine/sdl/SdlPainter.h"
#include "engine/sdl/SdlSprites.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

namespace engine {

namespace {

bool IsShown(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    return behaviour == nullptr || behaviour->Enabled();
}

Color LineColor(const LineRenderer& line) {
    const Material* material = line.GetMaterial();
    if (material == nullptr) return line.color;
    const Color* tint = material->GetColor("_LineColor");
    if (tint == nullptr) return line.color;
    Color result = *tint;
    if (const float* alpha = material->GetFloat("_Alpha")) result.a = *alpha;
    return result;
}

Color ImageColor(const Image& image) {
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

bool BatchingWanted() {
    const char* wanted = std::getenv("CORVANE_DRAW_BATCH");
    return wanted == nullptr || std::string_view(wanted) != "0";
}

int TextAlignment(const Text& text) {
    switch (text.GetAlignment()) {
        case Text::Alignment::Left: return -1;
        case Text::Alignment::Right: return 1;
        case Text::Alignment::Center: return 0;
    }
    return 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SdlWindow& window, const std::filesystem::path& dataFolder)
    : window_(&window),
      sprites_(std::make_unique<SdlSprites>(window.Renderer(), dataFolder / "Images")),
      texts_(std::make_unique<SdlTextCache>(window.Renderer(), dataFolder / "fonts" / "DejaVuSans.ttf")),
      batch_(std::make_unique<SdlDrawBatch>(window.Renderer())),
      painter_(std::make_unique<SdlPainter>(window.Renderer(), *batch_, *sprites_, *texts_)) {
    batch_->SetEnabled(BatchingWanted());
}

SdlRenderer::SdlRenderer(SdlWindow& window) : SdlRenderer(window, Folders::DataPath()) {}

SdlRenderer::~SdlRenderer() {
    if (capture_ != nullptr) SDL_FreeSurface(capture_);
}

void SdlRenderer::SetBatching(bool on) { batch_->SetEnabled(on); }

bool SdlRenderer::Batching() const { return batch_->Enabled(); }

void SdlRenderer::Draw(const Engine& engine) {
    SDL_Renderer* renderer = window_->Renderer();
    if (renderer == nullptr) return;
    ++drawCount_;
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    const auto since = [tick](Uint64 start) { return static_cast<double>(SDL_GetPerformanceCounter() - start) * tick; };
    const auto endPass = [this, renderer] {
        if (passTiming_) SDL_RenderFlush(renderer);
    };
    const Vector2 screen = window_->Size();
    Uint64 start = SDL_GetPerformanceCounter();
    texts_->BeginFrame();
    batch_->SetArea(static_cast<int>(std::ceil(screen.x)), static_cast<int>(std::ceil(screen.y)));
    batch_->ResetDrawCalls();
    Gather(engine);

    const Color background = camera_ != nullptr ? camera_->backgroundColor : Color::Black();
    SDL_SetRenderDrawColor(renderer, Color::ToByte(background.r), Color::ToByte(background.g),
                           Color::ToByte(background.b), 255);
    SDL_RenderClear(renderer);

    items_.clear();
    if (camera_ != nullptr && screen.x > 0.0f && screen.y > 0.0f) {
        pixelsPerUnit_ = camera_->PixelsPerUnit(screen);
        painter_->SetView(Vector2::FromVector3(camera_->GetObject().GetTransform().Position()), pixelsPerUnit_, screen);
        const float uiScale =
            std::min(screen.x / RectTransform::kReferenceSize.x, screen.y / RectTransform::kReferenceSize.y);
        painter_->SetMinimumWorldLabelPixels(camera_->minimumLabelReferencePixels * uiScale);
        for (const Object* root : roots_) CollectWorld(*root, 0);
        std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
        for (const WorldItem& item : items_) DrawWorldItem(item);
    }
    batch_->Flush();
    drawCalls_.world = batch_->DrawCalls();
    endPass();
    passTimes_.worldSeconds = since(start);

    start = SDL_GetPerformanceCounter();
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->GetObject().InstanceId() < b->GetObject().InstanceId();
    });
    canvasClipKind_ = -1;
    for (const Canvas* canvas : canvases_) DrawCanvas(*canvas, screen);
    batch_->Flush();
    drawCalls_.canvas = batch_->DrawCalls() - drawCalls_.world;
    sprites_->ReleaseReplaced();
    endPass();
    SDL_RenderSetClipRect(renderer, nullptr);
    passTimes_.canvasSeconds = since(start);

    start = SDL_GetPerformanceCounter();
    if (captureNext_ || captureEvery_) {
        captureNext_ = false;
        Capture();
    }
    SDL_RenderPresent(renderer);
    passTimes_.presentSeconds = since(start);
}

// One pass over the objects: the tops of the hierarchy, the canvases and the main camera (the
// first active one, as Camera::Main finds it).
void SdlRenderer::Gather(const Engine& engine) {
    roots_.clear();
    canvases_.clear();
    camera_ = nullptr;
    for (const Object* object : engine.GetObjects().Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        if (object->Parent() == nullptr) roots_.push_back(object);
        for (const auto& component : object->Components()) {
            if (const auto* canvas = dynamic_cast<const Canvas*>(component.get())) {
                if (canvas->Enabled()) canvases_.push_back(canvas);
            } else if (camera_ == nullptr) {
                const auto* camera = dynamic_cast<const Camera*>(component.get());
                if (camera != nullptr && camera->isMain && camera->IsActiveAndEnabled()) camera_ = camera;
            }
        }
    }
}

void SdlRenderer::CollectWorld(const Object& object, int order) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    if (object.GetComponent<Canvas>() != nullptr) return;
    if (const auto* layer = object.GetComponent<DrawLayer>()) order = layer->order;
    for (const auto& owned : object.Components()) {
        const Component* component = owned.get();
        if (!IsShown(*component)) continue;
        WorldItem item{order, static_cast<std::uint32_t>(items_.size()), ItemKind::Line, component, nullptr};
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
    for (const Object* child : object.Children()) CollectWorld(*child, order);
}

void SdlRenderer::DrawWorldItem(const WorldItem& item) {
    switch (item.kind) {
        case ItemKind::Drawing: item.drawing->DrawWorld(*painter_); break;
        case ItemKind::Line: {
            const auto& line = static_cast<const LineRenderer&>(*item.component);
            painter_->Line(Vector2::FromVector3(line.GetPosition(0)), Vector2::FromVector3(line.GetPosition(1)),
                           line.width, LineColor(line));
            break;
        }
        case ItemKind::Image: {
            const auto& image = static_cast<const Image&>(*item.component);
            const Transform& transform = image.GetObject().GetTransform();
            const Vector3 scale = transform.LossyScale();
            const Vector2 center = painter_->ToScreen(Vector2::FromVector3(transform.Position()));
            const float width = std::abs(scale.x) * pixelsPerUnit_;
            const float height = std::abs(scale.y) * pixelsPerUnit_;
            const float fill = image.GetType() == Image::Type::Filled ? image.FillAmount() : 1.0f;
            painter_->ScreenSprite(image.Sprite(), {center.x - width * 0.5f, center.y - height * 0.5f, width, height},
                                   ImageColor(image), fill);
            break;
        }
        case ItemKind::Text: {
            const auto& text = static_cast<const Text&>(*item.component);
            const Transform& transform = text.GetObject().GetTransform();
            const float height = text.FontSize() / 100.0f * std::abs(transform.LossyScale().y);
            painter_->Label(text.GetText(), Vector2::FromVector3(transform.Position()), height, text.GetColor());
            break;
        }
    }
}

void SdlRenderer::DrawCanvas(const Canvas& canvas, const Vector2& screen) {
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    const Vector2 reference = RectTransform::kReferenceSize;
    const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
    const Vector2 offset{(screen.x - reference.x * scale) * 0.5f, (screen.y - reference.y * scale) * 0.5f};
    painter_->SetReferenceView(scale, offset);
    // A letterboxed canvas draws only on the reference screen: what scrolls past its edges
    // stays out of the bands. The batch is flushed only where the clip changes.
    const int clipKind = canvas.fillWindow ? 1 : 0;
    if (clipKind != canvasClipKind_) {
        batch_->Flush();
        canvasClipKind_ = clipKind;
        if (canvas.fillWindow) {
            SDL_RenderSetClipRect(window_->Renderer(), nullptr);
        } else {
            const SDL_Rect clip{static_cast<int>(std::lround(offset.x)), static_cast<int>(std::lround(offset.y)),
                                static_cast<int>(std::lround(reference.x * scale)),
                                static_cast<int>(std::lround(reference.y * scale))};
            SDL_RenderSetClipRect(window_->Renderer(), &clip);
        }
    }
    const Object& root = canvas.GetObject();
    const Object* parent = root.Parent();
    const float alpha = parent != nullptr ? CanvasGroup::EffectiveAlpha(*parent) : 1.0f;
    DrawCanvasObject(root, root, alpha, scale, offset);
}

void SdlRenderer::DrawCanvasObject(const Object& object, const Object& canvasRoot, float alpha, float scale,
                                   const Vector2& offset) {
    if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
    // A canvas inside another is drawn in its own turn.
    if (&object != &canvasRoot && object.GetComponent<Canvas>() != nullptr) return;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    }
    const auto* rect = object.GetComponent<RectTransform>();
    UIRect area{0.0f, 0.0f, RectTransform::kReferenceSize.x, RectTransform::kReferenceSize.y};
    if (rect != nullptr) area = rect->ScreenRect();
    const PixelRect pixels{offset.x + area.xMin * scale, offset.y + area.yMin * scale, area.Width() * scale,
                           area.Height() * scale};
    if (alpha > 0.0f) {
        for (const auto& owned : object.Components()) {
            const Component* component = owned.get();
            if (const auto* image = dynamic_cast<const Image*>(component)) {
                if (!image->Enabled()) continue;
                Color color = ImageColor(*image);
                color.a *= alpha;
                const float fill = image->GetType() == Image::Type::Filled ? image->FillAmount() : 1.0f;
                painter_->ScreenSprite(image->Sprite(), pixels, color, fill);
            } else if (const auto* line = dynamic_cast<const LineRenderer*>(component)) {
                // On a canvas a line's points are reference pixels from its rectangle's centre.
                if (!line->Enabled()) continue;
                Color color = LineColor(*line);
                color.a *= alpha;
                const Vector2 center{pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f};
                const Vector3& from = line->GetPosition(0);
                const Vector3& to = line->GetPosition(1);
                painter_->ScreenLine({center.x + from.x * scale, center.y + from.y * scale},
                                     {center.x + to.x * scale, center.y + to.y * scale}, line->width * scale, color);
            } else if (const auto* text = dynamic_cast<const Text*>(component)) {
                if (!text->Enabled()) continue;
                Color color = text->GetColor();
                color.a *= alpha;
                const int alignment = TextAlignment(*text);
                const float anchorX = alignment < 0   ? pixels.x
                                      : alignment > 0 ? pixels.x + pixels.width
                                                      : pixels.x + pixels.width * 0.5f;
                painter_->ScreenLabel(text->GetText(), {anchorX, pixels.y + pixels.height * 0.5f}, alignment,
                                      static_cast<int>(std::lround(text->FontSize() * scale)), color);
            } else if (const auto* drawing = dynamic_cast<const ICanvasDrawing*>(component)) {
                if (IsShown(*component)) drawing->DrawCanvas(*painter_, area, alpha);
            }
        }
    }
    for (const Object* child : object.Children()) DrawCanvasObject(*child, canvasRoot, alpha, scale, offset);
}

void SdlRenderer::Capture() {
    SDL_Renderer* renderer = window_->Renderer();
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return;
    if (capture_ == nullptr || capture_->w != width || capture_->h != height) {
        if (capture_ != nullptr) SDL_FreeSurface(capture_);
        capture_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (capture_ == nullptr) return;
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, capture_->pixels, capture_->pitch) != 0) {
        Debug::LogWarning(fmt::format("SdlRenderer: cannot read the frame back: {}", SDL_GetError()));
    }
}

Vector2 SdlRenderer::CaptureSize() const {
    if (capture_ == nullptr) return {};
    return {static_cast<float>(capture_->w), static_cast<float>(capture_->h)};
}

std::optional<Color> SdlRenderer::CapturedPixel(int x, int y) const {
    if (capture_ == nullptr || x < 0 || y < 0 || x >= capture_->w || y >= capture_->h) return std::nullopt;
    const auto* row = static_cast<const std::uint8_t*>(capture_->pixels) + y * capture_->pitch;
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    return Color{static_cast<float>((pixel >> 16) & 0xFFu) / 255.0f, static_cast<float>((pixel >> 8) & 0xFFu) / 255.0f,
                 static_cast<float>(pixel & 0xFFu) / 255.0f, static_cast<float>((pixel >> 24) & 0xFFu) / 255.0f};
}

bool SdlRenderer::SaveCapture(const std::filesystem::path& file) const {
    if (capture_ == nullptr) {
        Debug::LogError("SdlRenderer: no frame kept to save");
        return false;
    }
    if (IMG_SavePNG(capture_, file.string().c_str()) != 0) {
        Debug::LogError(fmt::format("SdlRenderer: cannot write {}: {}", file.string(), IMG_GetError()));
        return false;
    }
    return true;
}

}  // namespace engine
