/*
 * Puts the question on the pop-up, breaks it into short lines and paints the two buttons. Both
 * text setters end in WrapShownText, which reads the text back from the widget, wraps it and keeps
 * the result in wrapped_. Update compares the widget with that copy, so a text that reached the
 * widget by another way, such as a change of language, gets wrapped too.
 */
#include "ui/popups/InfoOkCancelPopUpView.h"

#include <algorithm>

#include "engine/widgets/Text.h"
#include "ui/framework/DialogTextFitter.h"
#include "ui/framework/SizeColorButton.h"

namespace {

void PaintConfirmationButton(ButtonBase* button, const engine::Color& fill, const engine::Color& pressed) {
    auto* painted = dynamic_cast<SizeColorButton*>(button);
    // A missing button, or one of another class, keeps the look it has.
    if (painted == nullptr) return;
    if (painted->rootImage != nullptr) painted->rootImage->SetColor(fill);
    painted->selectedColor = pressed;
}

}  // namespace

void InfoOkCancelPopUpView::SetMainTextKey(const std::string& key) {
    if (mainText == nullptr) return;
    mainText->localizedKey = key;
    mainText->SetKey(key);
    WrapShownText();
}

void InfoOkCancelPopUpView::ShowDestructive(bool isDestructive) {
    // Both branches paint both buttons, so going back to an ordinary question leaves no
    // destructive colour behind.
    if (isDestructive) {
        PaintConfirmationButton(acceptButton, destructiveColor, destructivePressedColor);
        PaintConfirmationButton(cancelButton, primaryColor, primaryPressedColor);
    } else {
        PaintConfirmationButton(acceptButton, primaryColor, primaryPressedColor);
        PaintConfirmationButton(cancelButton, plainColor, plainPressedColor);
    }
}

void InfoOkCancelPopUpView::SetMainText(const std::string& text) {
    if (mainText == nullptr) return;
    mainText->localizedKey.clear();
    engine::Text* widget = mainText->text != nullptr ? mainText->text : mainText->GetComponent<engine::Text>();
    if (widget == nullptr) return;
    widget->SetText(text);
    WrapShownText();
}

std::string InfoOkCancelPopUpView::WrapToLines(std::string_view text, std::size_t maxCharacters) {
    std::string result;
    result.reserve(text.size());
    std::size_t lineStart = 0;
    // The bound is inclusive so that a text ending in a line break still gets its empty last line;
    // an empty text passes once and adds nothing.
    while (lineStart <= text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        std::size_t used = 0;
        std::size_t wordStart = 0;
        while (wordStart <= line.size()) {
            const std::size_t wordEnd = std::min(line.find(' ', wordStart), line.size());
            const std::string_view word = line.substr(wordStart, wordEnd - wordStart);
            const std::size_t length = DialogTextFitter::CharacterCount(word);
            // The 1 is the space before the word. With a limit of 36 and 30 characters used, a
            // word of 5 still fits (30 + 1 + 5 = 36), while one of 6 makes 37 and goes to a new
            // line, the break taking the place of the space. With nothing used yet there is no
            // break, so an overlong first word causes no empty line.
            if (used > 0 && used + 1 + length > maxCharacters) {
                result += '\n';
                used = 0;
            } else if (wordStart > 0) {
                result += ' ';
                ++used;
            }
            result += word;
            used += length;
            wordStart = wordEnd + 1;
        }
        if (lineEnd < text.size()) result += '\n';
        lineStart = lineEnd + 1;
    }
    return result;
}

void InfoOkCancelPopUpView::Update() {
    if (mainText == nullptr || mainText->text == nullptr) return;
    if (mainText->text->GetText() != wrapped_) WrapShownText();
}

void InfoOkCancelPopUpView::WrapShownText() {
    engine::Text* widget = mainText != nullptr ? mainText->text : nullptr;
    if (widget == nullptr) widget = mainText != nullptr ? mainText->GetComponent<engine::Text>() : nullptr;
    if (widget == nullptr) return;
    // Remembering the wrapped text keeps Update from wrapping it again while the widget still
    // shows it.
    wrapped_ = WrapToLines(widget->GetText(), maxLineCharacters);
    widget->SetText(wrapped_);
}
