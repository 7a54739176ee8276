#pragma once

#include <functional>
#include <string>

// A yes-or-no question as the game's flow needs it (a scenario start that would replace the
// saved battle). The pop-up manager implements it; the game manager finds it among the live
// objects.
class IConfirmationPopUps {
public:
    virtual ~IConfirmationPopUps() = default;

    // Shows `text` as it stands (already in the player's language); false when the question
    // cannot be shown, and then neither action runs. Accepting loses something (the saved
    // battle), so the question is drawn as a destructive one: cancel is highlighted.
    virtual bool AskConfirmation(const std::string& text, std::function<void()> onAccept,
                                 std::function<void()> onCancel) = 0;
};
