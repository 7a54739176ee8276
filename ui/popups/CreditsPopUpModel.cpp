#include "ui/popups/CreditsPopUpModel.h"

#include "engine/core/Debug.h"

void CreditsPopUpModel::Initialize() {
    PopUpModel::Initialize();
    if (durationTimeS <= 0.0f) {
        // A roll of no length closes on its first frame.
        engine::Debug::LogWarning("CreditsPopUpModel: durationTimeS is not above 0; the credits close at once");
        StepValue = 1.0e9f;
        return;
    }
    StepValue = 1.0f / durationTimeS;
}
