#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LocalizedText.h"
#include "ui/popups/PopUpView.h"

// The confirmation's question and its two buttons. Text widgets do not wrap, so the question
// is broken into lines of at most maxLineCharacters at its spaces, also after a change of
// language has put a new text on it. The accept button is the highlighted one, unless the
// question is destructive: then cancel wears the highlight and accept the warning colour.
class InfoOkCancelPopUpView : public PopUpView {
public:
    LocalizedText* mainText = nullptr;
    ButtonBase* acceptButton = nullptr;
    ButtonBase* cancelButton = nullptr;
    std::size_t maxLineCharacters = 36;
    // The fills of the highlighted and the plain button, and of a destructive accept; each with
    // its pressed tint.
    engine::Color primaryColor = engine::Color::White();
    engine::Color primaryPressedColor = engine::Color::White();
    engine::Color plainColor = engine::Color::White();
    engine::Color plainPressedColor = engine::Color::White();
    engine::Color destructiveColor = engine::Color::White();
    engine::Color destructivePressedColor = engine::Color::White();

    // The buttons' looks for a destructive question or an ordinary one. Called before the
    // pop-up's first frame, when the buttons take their released look.
    void ShowDestructive(bool isDestructive);

    // Shows the text of `key` in the current language (the key itself when it has none), and
    // the key's text again after a change of language.
    void SetMainTextKey(const std::string& key);
    // Shows a text already in the player's language (a question with a name put in); no
    // change of language replaces it.
    void SetMainText(const std::string& text);

    // Greedy breaking at spaces; lines already short enough, and words longer than a line,
    // stay as they are. Characters are UTF-8 characters.
    static std::string WrapToLines(std::string_view text, std::size_t maxCharacters);

protected:
    void Update() override;

private:
    void WrapShownText();

    std::string wrapped_;
};
