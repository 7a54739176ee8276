/*
 * Takes the consent question from the region answer to a stored choice. Both entry points ask the
 * platform for the region, then either raise OnGdprDialogShown at once or open a dialog whose four
 * events lead back into this object. An acceptance is stored by Accept, and Completed then raises
 * the event; a decline stores 0 and asks the engine to quit without raising it. current_ is set
 * from opening to DestroyDialog and keeps a second dialog from being opened.
 */
#include "services/PrivacyCustomController.h"

#include <utility>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/Prefs.h"
#include "services/IConsentDialog.h"

namespace {

constexpr engine::Color kConsentCyan{0.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

PrivacyCustomController::PrivacyCustomController(IMobileServicesPlatform& platform, engine::Prefs& prefs)
    : platform_(&platform), prefs_(&prefs) {}

PrivacyCustomController::~PrivacyCustomController() {
    // The dialog's events are bound to this object, so they must be released before it is gone;
    // the dialog itself is not closed here.
    if (current_ != nullptr) {
        current_->OnAccept.Unsubscribe<&PrivacyCustomController::Accept>(this);
        current_->OnDecline.Unsubscribe<&PrivacyCustomController::Decline>(this);
        current_->OnCompleted.Unsubscribe<&PrivacyCustomController::Completed>(this);
        current_->OnDismissed.Unsubscribe<&PrivacyCustomController::Dismissed>(this);
    }
}

void PrivacyCustomController::ShowGdprDialog() {
    // The callback captures this, so the controller has to live until the platform has answered.
    platform_->RequestIsInEea([this](EeaRegion region) {
        lastRegion_ = region;
        // A missing key reads as 0 and leads to the dialog; only a stored 1 skips it inside the
        // area.
        if (region == EeaRegion::OUTSIDE || prefs_->GetInt(PLAYER_PREFS_GDPR_KEY, 0) == 1) {
            OnGdprDialogShown.Raise();
            return;
        }
        if (!IsGdprDisplayed()) OpenDialog();
    });
}

void PrivacyCustomController::ForceShowGdprDialog() {
    engine::Debug::Log(CommonExtensions::SetColor("Calback SENDED.", kConsentCyan));
    platform_->RequestIsInEea([this](EeaRegion region) {
        lastRegion_ = region;
        // The stored answer is not looked at here, so a player who accepted earlier can be asked
        // again.
        if (region == EeaRegion::OUTSIDE) {
            OnGdprDialogShown.Raise();
        } else if (!IsGdprDisplayed()) {
            OpenDialog();
        }
        engine::Debug::Log(CommonExtensions::SetColor("Calback recived.", kConsentCyan));
    });
}

void PrivacyCustomController::OpenDialog() {
    if (answerWithoutDialog) {
        const bool accept = *answerWithoutDialog;
        engine::Debug::Log(
            fmt::format("Consent answered without a window: {0} (--consent {0})", accept ? "accept" : "decline"));
        // The same order as with a dialog: the choice is stored before listeners hear of it.
        // DestroyDialog then finds no current_ and returns.
        if (accept) {
            Accept();
            Completed();
        } else {
            Decline();
        }
        return;
    }
    engine::Engine* engine = engine::Engine::Current();
    engine::Object* object = nullptr;
    if (engine != nullptr && engine->GetTemplates().Contains(gdprConstentPrefab))
        object = engine->Instantiate(gdprConstentPrefab);
    IConsentDialog* dialog = object != nullptr ? object->GetComponent<IConsentDialog>() : nullptr;
    if (dialog == nullptr) {
        // Waiting for a dialog that cannot appear would hold the start for good.
        engine::Debug::LogError(fmt::format(
            "Consent dialog template \"{0}\" is missing; the services start without the dialog", gdprConstentPrefab));
        // The template may exist yet lack the IConsentDialog component; that instance is of no use
        // and is removed.
        if (object != nullptr) engine->Destroy(object);
        OnGdprDialogShown.Raise();
        return;
    }
    // The handlers are in place before Show, so an answer given as soon as the dialog appears is
    // not lost.
    current_ = dialog;
    dialog->OnAccept.Subscribe<&PrivacyCustomController::Accept>(this);
    dialog->OnDecline.Subscribe<&PrivacyCustomController::Decline>(this);
    dialog->OnCompleted.Subscribe<&PrivacyCustomController::Completed>(this);
    dialog->OnDismissed.Subscribe<&PrivacyCustomController::Dismissed>(this);
    dialog->Construct("Night", false);
    dialog->Show();
}

void PrivacyCustomController::DestroyDialog() {
    // current_ is emptied before Close, so a call that comes back in while closing finds nothing
    // to destroy.
    IConsentDialog* dialog = std::exchange(current_, nullptr);
    if (dialog == nullptr) return;
    dialog->OnAccept.Unsubscribe<&PrivacyCustomController::Accept>(this);
    dialog->OnDecline.Unsubscribe<&PrivacyCustomController::Decline>(this);
    dialog->OnCompleted.Unsubscribe<&PrivacyCustomController::Completed>(this);
    dialog->OnDismissed.Unsubscribe<&PrivacyCustomController::Dismissed>(this);
    dialog->Close();
}

void PrivacyCustomController::Accept() {
    prefs_->SetInt(PLAYER_PREFS_GDPR_KEY, 1);
    prefs_->Save();
    platform_->GrantConsent();
}

void PrivacyCustomController::Decline() {
    // Overwrites an earlier 1, so the next ShowGdprDialog inside the area asks again.
    prefs_->SetInt(PLAYER_PREFS_GDPR_KEY, 0);
    prefs_->Save();
    platform_->RevokeConsent();
    engine::Debug::Log("Consent declined: the game closes.");
    if (engine::Engine* engine = engine::Engine::Current()) engine->RequestQuit();
}

// Closing the dialog without an answer counts as a decline.
void PrivacyCustomController::Dismissed() {
    DestroyDialog();
    Decline();
}

void PrivacyCustomController::Completed() {
    // Listeners run while the dialog is still current, so IsGdprDisplayed is true for them.
    OnGdprDialogShown.Raise();
    DestroyDialog();
}
