#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/widgets/Text.h"
#include "ui/framework/UIComponentBase.h"

// A dialogue line that appears letter by letter. The invisible template always holds the whole
// text, so the layout takes the size of the finished line from the first letter on; the main
// text shows the letters revealed so far. Letters are UTF-8 characters, never parts of one.
class DialogTextFitter : public UIComponentBase {
public:
    static constexpr std::string_view kPrintRoutine = "PrintTextByLetters";

    engine::Text* invisibleTextTemplate = nullptr;
    engine::Text* mainText = nullptr;
    float timeLetterDelayS = 0.03f;

    engine::Event<> OnTextEndDiplay;

    float TimeLetterDelayS() const { return timeLetterDelayS; }
    void SetTimeLetterDelay(float timeS) { timeLetterDelayS = timeS; }

    void ResetText();
    // Both widgets get the text's place; the main one shows no letter yet.
    void SetText(const std::string& text);
    void StartDisplayText(const std::string& text);

    // The first `count` characters of a UTF-8 text (all of it when it has fewer).
    static std::string_view FirstCharacters(std::string_view text, std::size_t count);
    static std::size_t CharacterCount(std::string_view text);

private:
    engine::Routine PrintTextByLetters(std::string text);
    void ShowCharacters(std::size_t count);

    std::string fullText_;
};
