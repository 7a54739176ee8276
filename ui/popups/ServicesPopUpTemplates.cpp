#include "ui/popups/ServicesPopUpTemplates.h"

#include <array>
#include <string>

#include "content/UILayoutFiles.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/popups/ConstentDialogCustomUI.h"

namespace {

using ConsentKind = UILayoutComponent::Kind;

constexpr const char* kConsentPanel = "Backdrop/PanelEdge/Panel/";

std::string ConsentPath(const char* part) { return std::string(kConsentPanel) + part; }

void BuildConsentDialog(UILayoutFiles& files, engine::Object& root) {
    static const std::array<UILayoutBind, 11> binds{{
        {ConsentPath("FormName"), ConsentKind::Text},
        {ConsentPath("Title"), ConsentKind::Text},
        {ConsentPath("Description"), ConsentKind::Text},
        {ConsentPath("Hint"), ConsentKind::Text},
        {ConsentPath("TickBox"), ConsentKind::Toggle},
        {ConsentPath("TickBox/Tick"), ConsentKind::Image},
        {ConsentPath("TickLabel"), ConsentKind::Text},
        {ConsentPath("AcceptButton"), ConsentKind::Button},
        {ConsentPath("AcceptButton/Label"), ConsentKind::Text},
        {ConsentPath("DeclineButton"), ConsentKind::Button},
        {ConsentPath("DeclineButton/Label"), ConsentKind::Text},
    }};
    const LayoutParts parts = BuildLayout(root, files.Layout(ServicesPopUpTemplates::kConsentDialog, binds));
    auto* dialog = root.AddComponent<ConstentDialogCustomUI>();
    dialog->formNameText = parts.Get<engine::Text>(ConsentPath("FormName"));
    dialog->titleCustomText = parts.Get<engine::Text>(ConsentPath("Title"));
    dialog->descriptionText = parts.Get<engine::Text>(ConsentPath("Description"));
    dialog->hintText = parts.Get<engine::Text>(ConsentPath("Hint"));
    dialog->acceptToggle = parts.Get<engine::Toggle>(ConsentPath("TickBox"));
    dialog->tickMark = parts.Node(ConsentPath("TickBox/Tick"));
    dialog->toggleText = parts.Get<engine::Text>(ConsentPath("TickLabel"));
    dialog->acceptButton = parts.Get<ButtonBase>(ConsentPath("AcceptButton"));
    dialog->buttonText = parts.Get<engine::Text>(ConsentPath("AcceptButton/Label"));
    dialog->declineButton = parts.Get<ButtonBase>(ConsentPath("DeclineButton"));
    dialog->declineButtonText = parts.Get<engine::Text>(ConsentPath("DeclineButton/Label"));
}

}  // namespace

void ServicesPopUpTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files) {
    templates.Register(std::string(kConsentDialog),
                       [files](engine::Object& root) { BuildConsentDialog(*files, root); });
}
