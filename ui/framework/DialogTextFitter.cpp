/*
 * Reveals a line of text one UTF-8 character at a time. StartDisplayText gives the full text to
 * the hidden template, empties the main text and starts a routine that shows a growing prefix,
 * then raises OnTextEndDiplay. Counts are in characters, and FirstCharacters turns them into byte
 * lengths.
 */
#include "ui/framework/DialogTextFitter.h"

#include "engine/routines/RoutineWaits.h"

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx, so the top two bits tell them
// apart.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

std::string_view DialogTextFitter::FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; seen < count && at < text.size(); ++seen) {
        ++at;
        while (at < text.size() && IsContinuationByte(text[at])) ++at;
    }
    return text.substr(0, at);
}

std::size_t DialogTextFitter::CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if (!IsContinuationByte(c)) ++count;
    }
    return count;
}

void DialogTextFitter::ResetText() {
    fullText_.clear();
    if (invisibleTextTemplate != nullptr) invisibleTextTemplate->SetText({});
    if (mainText != nullptr) mainText->SetText({});
}

void DialogTextFitter::SetText(const std::string& text) {
    fullText_ = text;
    if (invisibleTextTemplate != nullptr) invisibleTextTemplate->SetText(text);
    ShowCharacters(0);
}

void DialogTextFitter::ShowCharacters(std::size_t count) {
    if (mainText != nullptr) mainText->SetText(std::string(FirstCharacters(fullText_, count)));
}

void DialogTextFitter::StartDisplayText(const std::string& text) {
    SetText(text);
    StartManagedRoutine(std::string(kPrintRoutine), [this, text] { return PrintTextByLetters(text); });
}

// The text is taken by value because rest points into it across the waits; the routine's own copy
// keeps that view valid.
engine::Routine DialogTextFitter::PrintTextByLetters(std::string text) {
    co_await engine::EndOfFrame{};
    const std::size_t length = CharacterCount(text);
    std::string_view rest = text;
    std::size_t shown = 0;
    while (true) {
        if (shown >= length) {
            OnTextEndDiplay.Raise();
            co_return;
        }
        // Spaces appear together with the letter after them, without a pause of their own.
        while (!rest.empty() && rest.front() == ' ') {
            ++shown;
            rest.remove_prefix(1);
            ShowCharacters(shown);
        }
        // Trailing spaces have just been counted, so the next pass finds shown equal to length and
        // ends the routine.
        if (rest.empty()) continue;
        const std::size_t letterBytes = FirstCharacters(rest, 1).size();
        rest.remove_prefix(letterBytes);
        ++shown;
        ShowCharacters(shown);
        co_await engine::WaitSeconds(timeLetterDelayS);
    }
}
