#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "services/IMobileServicesPlatform.h"

namespace engine {
class Prefs;
}
class IConsentDialog;

// The data-privacy consent: asks the package whether the device is in the European Economic
// Area and, inside it or when that cannot be told, shows the consent dialog until the player
// accepts (the services start) or declines (the game closes).
//
// A run without a window answers from answerWithoutDialog instead of building the dialog.
class PrivacyCustomController {
public:
    static constexpr std::string_view PLAYER_PREFS_GDPR_KEY = "GDPR_DISPLAYED";
    static constexpr std::string_view kDefaultDialogTemplate = "ConsentDialog";

    PrivacyCustomController(IMobileServicesPlatform& platform, engine::Prefs& prefs);
    ~PrivacyCustomController();
    PrivacyCustomController(const PrivacyCustomController&) = delete;
    PrivacyCustomController& operator=(const PrivacyCustomController&) = delete;

    // The template of the consent dialog.
    std::string gdprConstentPrefab = std::string(kDefaultDialogTemplate);
    // Set: the consent is answered so (true accept) without any dialog, and said in the log.
    std::optional<bool> answerWithoutDialog;

    engine::Event<> OnGdprDialogShown;
    IConsentDialog* CurrentGdprConstent() const { return current_; }
    bool IsGdprDisplayed() const { return current_ != nullptr; }
    // The last answer of the package, none before the first.
    std::optional<EeaRegion> LastRegion() const { return lastRegion_; }

    void ShowGdprDialog();
    void ForceShowGdprDialog();

    void Accept();
    void Decline();
    void Dismissed();
    void Completed();

    void SetPlatform(IMobileServicesPlatform& platform) { platform_ = &platform; }

private:
    void OpenDialog();
    void DestroyDialog();

    IMobileServicesPlatform* platform_;
    engine::Prefs* prefs_;
    IConsentDialog* current_ = nullptr;
    std::optional<EeaRegion> lastRegion_;
};
