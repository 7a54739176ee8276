#include "ui/battle/PauseBanner.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/framework/LocalizedText.h"

namespace {

constexpr engine::Vector2 kPauseBannerSize{960.0f, 72.0f};
constexpr float kPauseBannerFontSize = 34.0f;

}  // namespace

void PauseBanner::Show(bool shown) {
    if (box != nullptr && box->ActiveSelf() != shown) box->SetActive(shown);
}

bool PauseBanner::IsShown() const { return box != nullptr && box->ActiveInHierarchy(); }

PauseBanner* PauseBanner::AddTo(engine::Object& parent, float top, const engine::Color& background,
                                const engine::Color& textColor) {
    engine::Engine& engine = parent.GetEngine();
    engine::Object& root = *engine.CreateObject("PauseBanner", &parent);
    auto* rootRect = root.AddComponent<engine::RectTransform>();
    rootRect->Stretch();
    rootRect->raycastTarget = false;

    engine::Object& box = *engine.CreateObject("Box", &root);
    auto* boxRect = box.AddComponent<engine::RectTransform>();
    boxRect->anchorMin = {0.5f, 0.0f};
    boxRect->anchorMax = {0.5f, 0.0f};
    boxRect->SetSizeDelta(kPauseBannerSize);
    boxRect->SetAnchoredPosition({0.0f, top + kPauseBannerSize.y * 0.5f});
    boxRect->raycastTarget = false;
    box.AddComponent<engine::Image>()->SetColor(background);

    engine::Object& label = *engine.CreateObject("Label", &box);
    auto* labelRect = label.AddComponent<engine::RectTransform>();
    labelRect->Stretch();
    labelRect->raycastTarget = false;
    auto* text = label.AddComponent<engine::Text>();
    text->SetFontSize(kPauseBannerFontSize);
    text->SetColor(textColor);
    text->SetAlignment(engine::Text::Alignment::Center);
    text->SetText(kTextKey);
    label.AddComponent<LocalizedText>()->localizedKey = kTextKey;

    auto* banner = root.AddComponent<PauseBanner>();
    banner->box = &box;
    box.SetActive(false);
    return banner;
}
