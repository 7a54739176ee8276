#pragma once

#include <string>
#include <string_view>

#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "services/IConsentDialog.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/UIComponentBase.h"

// The data-privacy consent dialog drawn in the window. Accept stays disabled until the tick box
// is ticked; Decline closes the game, as the hint says. Its texts are the consent texts of the
// device's country (MobileServicesManager::GetLocalizedText), not the game's language.
class ConstentDialogCustomUI : public UIComponentBase, public IConsentDialog {
public:
    static constexpr std::string_view kTemplateName = "ConsentDialog";
    static constexpr std::string_view kLayoutName = "ConsentDialog";

    engine::Text* formNameText = nullptr;
    engine::Text* titleCustomText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Text* buttonText = nullptr;
    engine::Text* declineButtonText = nullptr;
    engine::Text* toggleText = nullptr;
    engine::Text* hintText = nullptr;
    engine::Toggle* acceptToggle = nullptr;
    // Shown while the tick box is ticked.
    engine::Object* tickMark = nullptr;
    ButtonBase* acceptButton = nullptr;
    ButtonBase* declineButton = nullptr;

    std::string formNameLoc = "ADS_CONSENT_FORM";
    std::string titleLoc = "ADS_CONSENT_TITLE";
    std::string descriptionLoc = "ADS_CONSENT_DESCRIPTION";
    std::string toggleLoc = "ADS_CONSENT_TOGGLE";
    std::string hintLoc = "ADS_CONSENT_HINT";
    std::string acceptLoc = "ADS_CONSENT_ACCEPT";
    std::string declineLoc = "ADS_CONSENT_DECLINE";
    // Lines of the description are broken at spaces to at most this many characters.
    std::size_t descriptionLineCharacters = 64;

    void Construct(const std::string& formName, bool isDismissible) override;
    void Show() override;
    bool IsConstructed() const override { return constructed_; }
    bool IsDismissible() const override { return dismissible_; }
    void Close() override;
    const std::string& FormName() const { return formName_; }

    void HandleToggleChanged(bool isOn);
    void HandleAcceptClicked();
    void HandleDeclineClicked();

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();

    std::string formName_;
    bool constructed_ = false;
    bool dismissible_ = false;
    bool subscribed_ = false;
};
