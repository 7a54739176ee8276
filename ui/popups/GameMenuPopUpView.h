#pragma once

#include "engine/routines/Routine.h"
#include "ui/popups/PopUpView.h"

namespace engine {
class Text;
}
class ButtonBase;
class UISwitch;

// The in-battle menu: resume, save, retry and main-menu buttons, the sound switch, and a short
// note that a save went through.
class GameMenuPopUpView : public PopUpView {
public:
    static constexpr const char* kSavedNoteRoutine = "SavedNote";

    UISwitch* soundSwitch = nullptr;
    ButtonBase* resumeButton = nullptr;
    ButtonBase* saveButton = nullptr;
    ButtonBase* retryButton = nullptr;
    ButtonBase* mainMenuButton = nullptr;
    engine::Text* savedNote = nullptr;
    // Seconds the note stays, then the seconds it fades.
    float savedNoteS = 1.6f;
    float savedNoteFadeS = 0.4f;

    // The switch shows whether the audio manager plays sound, without reporting a change.
    void Initialize() override;
    void ShowSavedNote();
    bool IsSavedNoteShown() const;

private:
    engine::Routine HideSavedNoteLater();
};
