/*
 * Sets the menu's starting look and runs the saved note: shown at full strength, held, then faded.
 * With the default times of 1.6 and 0.4 seconds the note is gone after about 2 seconds.
 */
#include "ui/popups/GameMenuPopUpView.h"

#include "content/AudioManager.h"
#include "engine/routines/RoutineWaits.h"
#include "engine/widgets/Text.h"
#include "ui/framework/UISwitch.h"
#include "ui/framework/UITweens.h"

void GameMenuPopUpView::Initialize() {
    if (soundSwitch != nullptr) {
        const AudioManager* audio = AudioManager::Instance();
        // Without an audio manager the switch shows on.
        soundSwitch->SetIsOnWithoutNotify(audio == nullptr || !audio->IsAudioMute());
    }
    if (savedNote != nullptr) {
        savedNote->SetAlpha(0.0f);
        savedNote->SetEnabled(false);
    }
}

void GameMenuPopUpView::ShowSavedNote() {
    if (savedNote == nullptr) return;
    // A fade left from an earlier save would go on lowering the alpha of the note shown now.
    GetEngine().GetTweens().Kill(savedNote);
    savedNote->SetEnabled(true);
    savedNote->SetAlpha(1.0f);
    StartManagedRoutine(kSavedNoteRoutine, [this] { return HideSavedNoteLater(); });
}

bool GameMenuPopUpView::IsSavedNoteShown() const {
    return savedNote != nullptr && savedNote->Enabled() && savedNote->Alpha() > 0.0f;
}

engine::Routine GameMenuPopUpView::HideSavedNoteLater() {
    co_await engine::WaitSeconds(savedNoteS);
    if (savedNote != nullptr) uitweens::FadeTo(*savedNote, 0.0f, savedNoteFadeS);
}
