#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Templates;
}
class UILayoutFiles;

// The dialogs of the platform's services drawn in the window: the data-privacy consent. Their
// layouts are the files of data/UI named after the templates.
class ServicesPopUpTemplates {
public:
    static constexpr std::string_view kConsentDialog = "ConsentDialog";

    static void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files);
};
