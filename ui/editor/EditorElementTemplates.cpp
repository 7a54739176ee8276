/*
 * Registers a template that builds the connection values element from its layout. When the
 * template is run, the layout creates the objects first, then the element is added to the root and
 * wired to the parts found by path.
 */
#include "ui/editor/EditorElementTemplates.h"

#include <array>
#include <string>
#include <utility>

#include "content/UILayoutFiles.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "ui/editor/ConnectionValuesExtendElement.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LayoutBuilder.h"

namespace {

// These paths and kinds must stay in step with the parts fetched in BuildConnectionValuesExtendUI.
const std::array<UILayoutBind, 2> kConnectionValuesBinds{{
    {"Button", UILayoutComponent::Kind::Button},
    {"Button/Info", UILayoutComponent::Kind::Text},
}};

void BuildConnectionValuesExtendUI(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts =
        BuildLayout(root, files.Layout(EditorElementTemplates::kConnectionValuesExtendUI, kConnectionValuesBinds));
    auto* element = root.AddComponent<ConnectionValuesExtendElement>();
    element->button = parts.Get<ButtonBase>("Button");
    // The button's own rectangle is the follower, so the button moves while the root stays in
    // place.
    element->follower = parts.Get<engine::RectTransform>("Button");
    element->infoText = parts.Get<engine::Text>("Button/Info");
}

}  // namespace

void EditorElementTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> layouts) {
    // Capturing the shared pointer by value keeps the layouts alive as long as the registered
    // builder.
    templates.Register(std::string(kConnectionValuesExtendUI),
                       [layouts](engine::Object& root) { BuildConnectionValuesExtendUI(*layouts, root); });
}
