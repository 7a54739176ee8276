/*
 * Registers the builders that turn layouts into the cheats menu's objects. Register stores a
 * callback per template name, and the callback lays out the given root, adds the components and
 * connects them to the parts found by path. The bind tables list the paths and widget kinds a
 * builder relies on, so a renamed path has to change in the layout, the table and the builder
 * together. The window and the cheat row also carry the names of templates instantiated later,
 * which must match the names registered here.
 */
#include "ui/cheats/CheatsMenuTemplates.h"

#include <array>
#include <string>
#include <utility>

#include "content/UILayoutFiles.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "ui/cheats/CheatCategoryPanelElement.h"
#include "ui/cheats/CheatElementController.h"
#include "ui/cheats/CheatsMenuController.h"
#include "ui/cheats/CheatsMenuModel.h"
#include "ui/cheats/CheatsMenuView.h"
#include "ui/cheats/ParameterInputField.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LayoutBuilder.h"

namespace {

using CheatsKind = UILayoutComponent::Kind;

// Window/Content has no widget kind and is fetched below as a plain RectTransform; Window/Title is
// listed without being connected to a component.
const std::array<UILayoutBind, 5> kCheatsMenuBinds{{
    {"Window/Content", std::nullopt},
    {"Window/Close", CheatsKind::Button},
    {"Window/ScrollUp", CheatsKind::Button},
    {"Window/ScrollDown", CheatsKind::Button},
    {"Window/Title", CheatsKind::Text},
}};

const std::array<UILayoutBind, 2> kCategoryPanelBinds{{
    {"", CheatsKind::Button},
    {"Name", CheatsKind::Text},
}};

const std::array<UILayoutBind, 3> kCheatElementBinds{{
    {"Name", CheatsKind::Text},
    {"NoParameters", CheatsKind::Text},
    {"Use", CheatsKind::Button},
}};

// Shared by the int, float and string fields, which use one layout and differ in the component
// added.
const std::array<UILayoutBind, 3> kParameterFieldBinds{{
    {"Label", CheatsKind::Text},
    {"Input", CheatsKind::InputField},
    {"Input/Text", CheatsKind::Text},
}};

// Repeats the three text field parts and adds the toggle, because a bool can be typed or switched.
const std::array<UILayoutBind, 5> kBoolParameterFieldBinds{{
    {"Label", CheatsKind::Text},
    {"Input", CheatsKind::InputField},
    {"Input/Text", CheatsKind::Text},
    {"Toggle", CheatsKind::Toggle},
    {"Toggle/Label", CheatsKind::Text},
}};

// The model, view and controller all go on the root object. The controller's Start calls
// Initialize on the view, which needs the model, the content and both template names, so they must
// be set before it runs.
void BuildCheatsMenu(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(CheatsMenuTemplates::kCheatsMenu, kCheatsMenuBinds));
    auto* model = root.AddComponent<CheatsMenuModel>();
    auto* view = root.AddComponent<CheatsMenuView>();
    view->model = model;
    view->content = parts.Get<engine::RectTransform>("Window/Content");
    view->closeButton = parts.Get<ButtonBase>("Window/Close");
    view->scrollUpButton = parts.Get<ButtonBase>("Window/ScrollUp");
    view->scrollDownButton = parts.Get<ButtonBase>("Window/ScrollDown");
    view->categoryPanelTemplate = std::string(CheatsMenuTemplates::kCategoryPanel);
    view->cheatElementTemplate = std::string(CheatsMenuTemplates::kCheatElement);
    auto* controller = root.AddComponent<CheatsMenuController>();
    controller->model = model;
    controller->view = view;
}

// The elements list and onToggled are left alone here; CheatsMenuView fills them when it creates
// the panel.
void BuildCategoryPanel(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(CheatsMenuTemplates::kCategoryPanel, kCategoryPanelBinds));
    auto* panel = root.AddComponent<CheatCategoryPanelElement>();
    panel->headerButton = parts.Get<ButtonBase>("");
    panel->nameText = parts.Get<engine::Text>("Name");
}

void BuildCheatElement(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(CheatsMenuTemplates::kCheatElement, kCheatElementBinds));
    auto* element = root.AddComponent<CheatElementController>();
    element->nameText = parts.Get<engine::Text>("Name");
    element->noParametersLabel = parts.Get<engine::Text>("NoParameters");
    element->useButton = parts.Get<ButtonBase>("Use");
    // The order follows InputFieldType: 0 int, 1 float, 2 string, 3 bool. CheatElementController
    // indexes the array with the enum value, so a swapped pair would give a parameter the wrong
    // kind of field.
    element->fieldTemplates = {
        std::string(CheatsMenuTemplates::kIntFieldTemplate), std::string(CheatsMenuTemplates::kFloatFieldTemplate),
        std::string(CheatsMenuTemplates::kStringFieldTemplate), std::string(CheatsMenuTemplates::kBoolParameterField)};
}

// Field is the concrete ParameterInputField subclass to add. kParameterField names just the layout
// here; the templates are registered under the int, float and string names.
template <class Field>
void BuildTextParameterField(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts =
        BuildLayout(root, files.Layout(CheatsMenuTemplates::kParameterField, kParameterFieldBinds));
    auto* field = root.AddComponent<Field>();
    field->label = parts.Get<engine::Text>("Label");
    field->inputField = parts.Get<engine::InputField>("Input");
    field->shownText = parts.Get<engine::Text>("Input/Text");
}

void BuildBoolParameterField(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts =
        BuildLayout(root, files.Layout(CheatsMenuTemplates::kBoolParameterField, kBoolParameterFieldBinds));
    auto* field = root.AddComponent<BooleanInputField>();
    field->label = parts.Get<engine::Text>("Label");
    field->inputField = parts.Get<engine::InputField>("Input");
    field->shownText = parts.Get<engine::Text>("Input/Text");
    field->toggle = parts.Get<engine::Toggle>("Toggle");
    field->toggleText = parts.Get<engine::Text>("Toggle/Label");
}

}  // namespace

// Each callback copies the shared pointer, so the layouts stay alive as long as a registered
// callback does, even after the caller drops its own.
void CheatsMenuTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> layouts) {
    templates.Register(std::string(kCheatsMenu), [layouts](engine::Object& root) { BuildCheatsMenu(*layouts, root); });
    templates.Register(std::string(kCategoryPanel),
                       [layouts](engine::Object& root) { BuildCategoryPanel(*layouts, root); });
    templates.Register(std::string(kCheatElement),
                       [layouts](engine::Object& root) { BuildCheatElement(*layouts, root); });
    templates.Register(std::string(kIntFieldTemplate),
                       [layouts](engine::Object& root) { BuildTextParameterField<IntInputField>(*layouts, root); });
    templates.Register(std::string(kFloatFieldTemplate),
                       [layouts](engine::Object& root) { BuildTextParameterField<FloatInputField>(*layouts, root); });
    templates.Register(std::string(kStringFieldTemplate),
                       [layouts](engine::Object& root) { BuildTextParameterField<StringInputField>(*layouts, root); });
    // Here the layout name doubles as the template name, unlike for the text fields.
    templates.Register(std::string(kBoolParameterField),
                       [layouts](engine::Object& root) { BuildBoolParameterField(*layouts, root); });
}
