/*
 * Builds four pop-ups out of layout files and makes each available as a template. Register gives
 * the template registry one callback per pop-up; when a callback runs on a root object, it builds
 * the layout there, adds a view filled with the parts found by path, then a model, and last the
 * controller with its priority. The paths are the only link between a layout and its view, so a
 * path in a bind table, in the layout and in the Get call must stay the same. The callbacks share
 * one UILayoutFiles, which they keep alive together.
 */
#include "ui/popups/MenuPopUpTemplates.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/UILayoutFiles.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Text.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/UISwitch.h"
#include "ui/popups/CreditsPopUpController.h"
#include "ui/popups/GameMenuPopUpController.h"
#include "ui/popups/InfoNoticePopUpController.h"
#include "ui/popups/SettingsPopUpController.h"

namespace {

using MenuPopUpKind = UILayoutComponent::Kind;

// Each entry pairs a node's path from the root with the kind of component the code expects there.
// BuildGameMenuPopUp reads each of them back under the same path, so a renamed node has to change
// here and there together.
const std::array<UILayoutBind, 6> kGameMenuBinds{{
    {"Backdrop/Panel/Resume", MenuPopUpKind::Button},
    {"Backdrop/Panel/Save", MenuPopUpKind::Button},
    {"Backdrop/Panel/Retry", MenuPopUpKind::Button},
    {"Backdrop/Panel/MainMenu", MenuPopUpKind::Button},
    {"Backdrop/Panel/SoundSwitch", MenuPopUpKind::Switch},
    {"Backdrop/Panel/SavedNote", MenuPopUpKind::Text},
}};

// The view only receives pointers to parts that BuildLayout has made under the root, so the layout
// has to be built before the view is filled.
void BuildGameMenuPopUp(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(MenuPopUpTemplates::kGameMenuPopUp, kGameMenuBinds));
    auto* view = root.AddComponent<GameMenuPopUpView>();
    view->resumeButton = parts.Get<ButtonBase>("Backdrop/Panel/Resume");
    view->saveButton = parts.Get<ButtonBase>("Backdrop/Panel/Save");
    view->retryButton = parts.Get<ButtonBase>("Backdrop/Panel/Retry");
    view->mainMenuButton = parts.Get<ButtonBase>("Backdrop/Panel/MainMenu");
    view->soundSwitch = parts.Get<UISwitch>("Backdrop/Panel/SoundSwitch");
    view->savedNote = parts.Get<engine::Text>("Backdrop/Panel/SavedNote");

    auto* model = root.AddComponent<GameMenuPopUpModel>();
    // PopUpManager asks the model about this in IsPausingPopUpShown: while this menu is open,
    // lifting the player's own pause does not start the clock again.
    model->isPauseOnEnable = true;
    // The controller comes after the view and the model, so its FindParts meets both on this
    // object even if Awake runs as the component is added.
    root.AddComponent<GameMenuPopUpController>()->prority = PopUpPrority::NORMAL;
}

// A function rather than a constant array, because the last entry's count is known only at run
// time: with five language names it asks for five LanguageOption nodes under one path.
// LanguageList has no component kind, since the view needs only the node itself.
std::vector<UILayoutBind> SettingsBinds() {
    return {
        {"Backdrop/Panel/LanguageDropdown", MenuPopUpKind::Dropdown},
        {"Backdrop/Panel/LanguageDropdown/Caption", MenuPopUpKind::Text},
        {"Backdrop/Panel/SoundSwitch", MenuPopUpKind::Switch},
        {"Backdrop/Panel/FullscreenSwitch", MenuPopUpKind::Switch},
        {"Backdrop/Panel/EffectsVolume", MenuPopUpKind::Scrollbar},
        {"Backdrop/Panel/EffectsVolume/Fill", MenuPopUpKind::Image},
        {"Backdrop/Panel/EffectsVolume/Handle", MenuPopUpKind::Image},
        {"Backdrop/Panel/EffectsVolumeValue", MenuPopUpKind::Text},
        {"Backdrop/Panel/MusicVolume", MenuPopUpKind::Scrollbar},
        {"Backdrop/Panel/MusicVolume/Fill", MenuPopUpKind::Image},
        {"Backdrop/Panel/MusicVolume/Handle", MenuPopUpKind::Image},
        {"Backdrop/Panel/MusicVolumeValue", MenuPopUpKind::Text},
        {"Backdrop/Panel/SendKeys", MenuPopUpKind::Text},
        {"Backdrop/Panel/ResetProgress", MenuPopUpKind::Button},
        {"Backdrop/Panel/Credits", MenuPopUpKind::Button},
        {"Backdrop/Panel/Privacy", MenuPopUpKind::Button},
        {"Backdrop/Panel/Close", MenuPopUpKind::Button},
        {"Backdrop/Panel/ResetNote", MenuPopUpKind::Text},
        {"Backdrop/Panel/LanguageList", std::nullopt},
        {"Backdrop/Panel/LanguageList/OutsideTap", MenuPopUpKind::TapArea},
        // One entry for each language the game speaks.
        {"Backdrop/Panel/LanguageList/LanguageOption", MenuPopUpKind::Button,
         SettingsPopUpView::LanguageNames().size()},
    };
}

void BuildSettingsPopUp(UILayoutFiles& files, engine::Object& root) {
    // Filled on the first build and kept for the rest of the run, so later settings pop-ups use
    // the language count found then.
    static const std::vector<UILayoutBind> binds = SettingsBinds();
    const LayoutParts parts = BuildLayout(root, files.Layout(MenuPopUpTemplates::kSettingsPopUp, binds));
    auto* view = root.AddComponent<SettingsPopUpView>();
    view->languageCaption = parts.Get<engine::Text>("Backdrop/Panel/LanguageDropdown/Caption");
    view->languageDropdown = parts.Get<engine::Dropdown>("Backdrop/Panel/LanguageDropdown");
    view->soundSwitch = parts.Get<UISwitch>("Backdrop/Panel/SoundSwitch");
    view->effectsVolumeSlider = parts.Get<engine::Scrollbar>("Backdrop/Panel/EffectsVolume");
    view->effectsVolumeFill = parts.Get<engine::Image>("Backdrop/Panel/EffectsVolume/Fill");
    // The handle is bound as an Image but fetched as its RectTransform, as the fill just above is
    // not: the view gets the handle's rectangle and the fill's picture. The music slider is wired
    // the same way.
    view->effectsVolumeHandle = parts.Get<engine::RectTransform>("Backdrop/Panel/EffectsVolume/Handle");
    view->effectsVolumeText = parts.Get<engine::Text>("Backdrop/Panel/EffectsVolumeValue");
    view->musicVolumeSlider = parts.Get<engine::Scrollbar>("Backdrop/Panel/MusicVolume");
    view->musicVolumeFill = parts.Get<engine::Image>("Backdrop/Panel/MusicVolume/Fill");
    view->musicVolumeHandle = parts.Get<engine::RectTransform>("Backdrop/Panel/MusicVolume/Handle");
    view->musicVolumeText = parts.Get<engine::Text>("Backdrop/Panel/MusicVolumeValue");
    view->fullscreenSwitch = parts.Get<UISwitch>("Backdrop/Panel/FullscreenSwitch");
    view->sendKeysText = parts.Get<engine::Text>("Backdrop/Panel/SendKeys");
    view->resetButton = parts.Get<ButtonBase>("Backdrop/Panel/ResetProgress");
    view->creditsButton = parts.Get<ButtonBase>("Backdrop/Panel/Credits");
    view->privacyButton = parts.Get<ButtonBase>("Backdrop/Panel/Privacy");
    view->closeButton = parts.Get<ButtonBase>("Backdrop/Panel/Close");
    // The note's component sits on the pop-up's root, not on the text's own node, and is then
    // pointed at the text it works with.
    view->resetNote = root.AddComponent<TimedNote>();
    view->resetNote->text = parts.Get<engine::Text>("Backdrop/Panel/ResetNote");
    view->languageListBlocker = parts.Get<ButtonBase>("Backdrop/Panel/LanguageList/OutsideTap");
    // One path stands for several nodes here, so All collects the whole list; its length comes
    // from the count given in SettingsBinds.
    view->languageOptions = parts.All<ButtonBase>("Backdrop/Panel/LanguageList/LanguageOption");
    // Fetched with Node because the table binds this path without a component kind.
    view->languageList = parts.Node("Backdrop/Panel/LanguageList");

    root.AddComponent<SettingsPopUpModel>();
    // With NORMAL priority this competes for the manager's current slot. Shown over the battle
    // menu, which is NORMAL too and not queued, it closes that menu instead of covering it.
    root.AddComponent<SettingsPopUpController>()->prority = PopUpPrority::NORMAL;
}

// Content is bound without a kind, yet the builder fetches its RectTransform, which the view takes
// as the place for the credit lines.
const std::array<UILayoutBind, 4> kCreditsBinds{{
    {"Backdrop/Panel/Scrollbar", MenuPopUpKind::Scrollbar},
    {"Backdrop/Panel/Scrollbar/Progress", MenuPopUpKind::Image},
    {"Backdrop/Panel/Viewport/Content", std::nullopt},
    {"Backdrop/Panel/Close", MenuPopUpKind::Button},
}};

// Unlike the other builders, this one also supplies content: the theme colours and the list of
// lines are put into the view here, at build time, so adding a credit means editing the list
// below.
void BuildCreditsPopUp(UILayoutFiles& files, engine::Object& root) {
    using Style = CreditsPopUpView::LineStyle;
    const LayoutParts parts = BuildLayout(root, files.Layout(MenuPopUpTemplates::kCreditsPopUp, kCreditsBinds));
    auto* view = root.AddComponent<CreditsPopUpView>();
    view->creditsScrollbar = parts.Get<engine::Scrollbar>("Backdrop/Panel/Scrollbar");
    view->scrollbarFill = parts.Get<engine::Image>("Backdrop/Panel/Scrollbar/Progress");
    view->creditsContent = parts.Get<engine::RectTransform>("Backdrop/Panel/Viewport/Content");
    view->headingColor = files.ThemeColor("CreditsHeading");
    view->textColor = files.ThemeColor("Text");
    view->startValue = 1.0f;
    view->closeButton = parts.Get<ButtonBase>("Backdrop/Panel/Close");
    const std::string sep = " · ";
    // Each line holds a style, a text key and a plain text. Names of libraries have no key and
    // stand as they are, while headings have only a key. Where a Detail has both, its plain text
    // ends with the separator; a Detail with only a key has none. Gap lines leave both empty.
    view->lines = {
        {Style::Heading, "GUI_CREDITS_TEAM_TITLE", ""},
        {Style::Name, "GUI_CREDITS_TEAM", ""},
        {Style::Detail, "GUI_CREDITS_TEAM_ROLES", ""},
        {Style::Gap, "", ""},
        {Style::Heading, "GUI_CREDITS_LIBRARIES", ""},
        {Style::Name, "", "SDL2"},
        {Style::Detail, "GUI_LICENSE_ZLIB", "© Sam Lantinga" + sep},
        {Style::Name, "", "SDL2_ttf"},
        {Style::Detail, "GUI_LICENSE_ZLIB", "© Sam Lantinga" + sep},
        {Style::Name, "", "SDL2_image"},
        {Style::Detail, "GUI_LICENSE_ZLIB", "© Sam Lantinga" + sep},
        {Style::Name, "", "SDL2_mixer"},
        {Style::Detail, "GUI_LICENSE_ZLIB", "© Sam Lantinga" + sep},
        {Style::Name, "", "FreeType"},
        {Style::Detail, "GUI_LICENSE_FREETYPE", "© The FreeType Project (www.freetype.org)" + sep},
        {Style::Name, "", "JSON for Modern C++"},
        {Style::Detail, "GUI_LICENSE_MIT", "© Niels Lohmann" + sep},
        {Style::Name, "", "{fmt}"},
        {Style::Detail, "GUI_LICENSE_MIT", "© Victor Zverovich" + sep},
        {Style::Name, "", "libarchive"},
        {Style::Detail, "GUI_LICENSE_BSD2", "© Tim Kientzle" + sep},
        {Style::Name, "", "zlib"},
        {Style::Detail, "GUI_LICENSE_ZLIB", "© Jean-loup Gailly, Mark Adler" + sep},
        {Style::Gap, "", ""},
        {Style::Heading, "GUI_CREDITS_FONTS", ""},
        {Style::Name, "", "DejaVu Sans"},
        {Style::Detail, "GUI_LICENSE_BITSTREAM", "© Bitstream, Inc." + sep},
        {Style::Detail, "GUI_CREDITS_DEJAVU_PUBLIC", ""},
        {Style::Gap, "", ""},
        {Style::Heading, "GUI_CREDITS_THANKS", ""},
    };

    auto* model = root.AddComponent<CreditsPopUpModel>();
    model->durationTimeS = 40.0f;
    // OVERLAP puts the credits in the manager's second slot, so a pop-up in the current slot, such
    // as the settings, stays open beneath them.
    root.AddComponent<CreditsPopUpController>()->prority = PopUpPrority::OVERLAP;
}

// Title and Info are bound as LocalizedText and Detail as plain Text; the view's fields have the
// same types, so a change of kind here needs a change there.
const std::array<UILayoutBind, 4> kNoticeBinds{{
    {"Backdrop/Panel/Title", MenuPopUpKind::LocalizedText},
    {"Backdrop/Panel/Info", MenuPopUpKind::LocalizedText},
    {"Backdrop/Panel/Detail", MenuPopUpKind::Text},
    {"Backdrop/Panel/Ok", MenuPopUpKind::Button},
}};

void BuildNoticePopUp(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(MenuPopUpTemplates::kNoticePopUp, kNoticeBinds));
    auto* view = root.AddComponent<InfoNoticePopUpView>();
    view->titleText = parts.Get<LocalizedText>("Backdrop/Panel/Title");
    view->mainText = parts.Get<LocalizedText>("Backdrop/Panel/Info");
    view->detailText = parts.Get<engine::Text>("Backdrop/Panel/Detail");
    view->okButton = parts.Get<ButtonBase>("Backdrop/Panel/Ok");
    root.AddComponent<InfoNoticePopUpModel>();
    // As an OVERLAP pop-up, a notice placed by the manager leaves the current pop-up alone but
    // closes any other overlap one, such as open credits.
    root.AddComponent<InfoNoticePopUpController>()->prority = PopUpPrority::OVERLAP;
}

}  // namespace

// Makes a UILayoutFiles for these pop-ups alone; it outlives this call because the registered
// callbacks hold it.
void MenuPopUpTemplates::Register(engine::Templates& templates) {
    Register(templates, std::make_shared<UILayoutFiles>());
}

// `files` must not be null: it is dereferenced only when a template is built, so a null would not
// show up at registration.
void MenuPopUpTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files) {
    const auto add = [&](std::string_view name, void (*build)(UILayoutFiles&, engine::Object&)) {
        // The shared pointer is captured by value, since the callback runs after this method has
        // returned. Capturing by reference, as `add` itself does, would leave it dangling.
        templates.Register(std::string(name), [files, build](engine::Object& root) { build(*files, root); });
    };
    // Each name is also the one its builder passes to Layout, so template and layout file share a
    // single constant.
    add(kGameMenuPopUp, BuildGameMenuPopUp);
    add(kSettingsPopUp, BuildSettingsPopUp);
    add(kCreditsPopUp, BuildCreditsPopUp);
    add(kNoticePopUp, BuildNoticePopUp);
}
