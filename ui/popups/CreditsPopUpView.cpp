#include "ui/popups/CreditsPopUpView.h"

#include <algorithm>

#include "common/CommonExtensions.h"
#include "content/LanguageManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Text.h"
#include "ui/popups/CreditsPopUpModel.h"

void CreditsPopUpView::Initialize() {
    model_ = GetModel<CreditsPopUpModel>();
    for (engine::Text* text : lineTexts_) {
        if (text != nullptr && !text->GetObject().IsDestroyed()) GetEngine().Destroy(&text->GetObject());
    }
    lineTexts_.clear();
    contentHeight_ = 0.0f;
    if (creditsContent != nullptr) {
        for (const CreditsLine& line : lines) {
            engine::Object* object = GetEngine().CreateObject("CreditsLine", &creditsContent->GetObject());
            auto* rect = object->AddComponent<engine::RectTransform>();
            rect->raycastTarget = false;
            auto* text = object->AddComponent<engine::Text>();
            text->SetAlignment(engine::Text::Alignment::Center);
            text->SetColor(line.style == LineStyle::Heading ? headingColor : textColor);
            text->SetFontSize(line.style == LineStyle::Heading  ? headingFontSize
                              : line.style == LineStyle::Detail ? detailFontSize
                                                                : nameFontSize);
            lineTexts_.push_back(text);
            contentHeight_ += HeightOf(line.style);
        }
    }
    RefreshTexts();
    if (creditsScrollbar != nullptr) creditsScrollbar->SetValueWithoutNotify(startValue);
    Layout();
}

void CreditsPopUpView::AttachEvents() {
    if (attached_) return;
    attached_ = true;
    if (creditsScrollbar != nullptr) {
        subscriptions.Add<&CreditsPopUpView::OnScrollbarChanged>(creditsScrollbar->OnValueChanged, this);
    }
    if (LanguageManager* language = LanguageManager::Instance()) {
        subscriptions.Add<&CreditsPopUpView::RefreshTexts>(language->OnLanguageChange, this);
    }
}

void CreditsPopUpView::DettachEvents() {
    if (!attached_) return;
    attached_ = false;
    subscriptions.Clear();
}

void CreditsPopUpView::OnDestroy() {
    DettachEvents();
    PopUpView::OnDestroy();
}

void CreditsPopUpView::Update() {
    if (creditsScrollbar == nullptr || model_ == nullptr) return;
    const float step = GetEngine().GetTime().deltaTime * model_->StepValue;
    creditsScrollbar->SetValue(creditsScrollbar->Value() - step);
}

float CreditsPopUpView::ScrollOffset() const {
    const float value = creditsScrollbar != nullptr ? creditsScrollbar->Value() : startValue;
    const engine::Object* viewport = creditsContent != nullptr ? creditsContent->GetObject().Parent() : nullptr;
    const auto* viewportRect = viewport != nullptr ? viewport->GetComponent<engine::RectTransform>() : nullptr;
    const float viewportHeight = viewportRect != nullptr ? viewportRect->LocalSize().y : 0.0f;
    // The roll starts with its first line at the top and ends with its last line at the bottom.
    const float travel = std::max(0.0f, contentHeight_ - viewportHeight);
    return (1.0f - std::clamp(value, 0.0f, 1.0f)) * travel;
}

void CreditsPopUpView::RefreshTexts() {
    for (std::size_t i = 0; i < lineTexts_.size() && i < lines.size(); ++i) {
        const CreditsLine& line = lines[i];
        std::string shown = line.text;
        if (!line.key.empty()) shown += CommonExtensions::Localize(line.key);
        lineTexts_[i]->SetText(std::move(shown));
    }
}

float CreditsPopUpView::HeightOf(LineStyle style) const {
    switch (style) {
        case LineStyle::Heading: return headingFontSize * 2.0f;
        case LineStyle::Detail: return detailFontSize * 1.5f;
        case LineStyle::Gap: return nameFontSize;
        case LineStyle::Name: break;
    }
    return nameFontSize * 1.45f;
}

void CreditsPopUpView::Layout() {
    if (scrollbarFill != nullptr && creditsScrollbar != nullptr)
        scrollbarFill->SetFillAmount(creditsScrollbar->Value());
    if (creditsContent == nullptr) return;
    const engine::Object* viewport = creditsContent->GetObject().Parent();
    const auto* viewportRect = viewport != nullptr ? viewport->GetComponent<engine::RectTransform>() : nullptr;
    const engine::UIRect visible = viewportRect != nullptr ? viewportRect->ScreenRect() : engine::UIRect{};
    float top = -ScrollOffset();
    for (std::size_t i = 0; i < lineTexts_.size() && i < lines.size(); ++i) {
        const float height = HeightOf(lines[i].style);
        engine::Text& text = *lineTexts_[i];
        auto* rect = text.GetComponent<engine::RectTransform>();
        rect->anchorMin = {0.0f, 0.0f};
        rect->anchorMax = {1.0f, 0.0f};
        rect->SetSizeDelta({0.0f, height});
        rect->SetAnchoredPosition({0.0f, top + height * 0.5f});
        top += height;
        // A line fades out as its middle nears an edge and is off once the middle has left.
        float shown = 1.0f;
        if (viewportRect != nullptr) {
            const float middle = rect->ScreenRect().Center().y;
            const float inside = std::min(middle - visible.yMin, visible.yMax - middle);
            shown = std::clamp(inside / kEdgeFadeHeight, 0.0f, 1.0f);
        }
        const engine::Color& color = lines[i].style == LineStyle::Heading ? headingColor : textColor;
        text.SetAlpha(color.a * shown);
        if (text.GetObject().ActiveSelf() != (shown > 0.0f)) text.GetObject().SetActive(shown > 0.0f);
    }
}

void CreditsPopUpView::OnScrollbarChanged(float value) {
    static_cast<void>(value);
    Layout();
}
