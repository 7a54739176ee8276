#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "ui/popups/PopUpView.h"

namespace engine {
class Image;
class RectTransform;
class Scrollbar;
class Text;
}  // namespace engine
class ButtonBase;
class CreditsPopUpModel;
class LanguageManager;

// The credits: lines rolling up through a viewport as the scroll bar falls from startValue to
// 0, lowered every frame by the model's StepValue times the frame's seconds. A line fades out
// as its middle nears the viewport's edge and is switched off once its middle has left it.
class CreditsPopUpView : public PopUpView {
public:
    enum class LineStyle { Heading, Name, Detail, Gap };
    // Reference pixels over which a line fades at the viewport's edges.
    static constexpr float kEdgeFadeHeight = 48.0f;
    // One line: its text key (none for a proper name), then the text put before the key's text.
    struct CreditsLine {
        LineStyle style = LineStyle::Name;
        std::string key;
        std::string text;
    };

    engine::Scrollbar* creditsScrollbar = nullptr;
    // Shows how much of the roll is left; optional.
    engine::Image* scrollbarFill = nullptr;
    float startValue = 1.0f;
    // Container of the line labels; its parent's rectangle is the viewport.
    engine::RectTransform* creditsContent = nullptr;
    ButtonBase* closeButton = nullptr;
    std::vector<CreditsLine> lines;
    float headingFontSize = 44.0f;
    float nameFontSize = 34.0f;
    float detailFontSize = 26.0f;
    engine::Color headingColor = engine::Color::White();
    engine::Color textColor = engine::Color::White();

    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

    const std::vector<engine::Text*>& LineTexts() const { return lineTexts_; }
    // Reference pixels the roll has moved up by at the scroll bar's value.
    float ScrollOffset() const;
    float ContentHeight() const { return contentHeight_; }
    void RefreshTexts();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    float HeightOf(LineStyle style) const;
    void Layout();
    void OnScrollbarChanged(float value);

    std::vector<engine::Text*> lineTexts_;
    float contentHeight_ = 0.0f;
    CreditsPopUpModel* model_ = nullptr;
    bool attached_ = false;
};
