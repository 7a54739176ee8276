/*
 * Builds the menus, screens and popups from their templates in a bare engine and searches each
 * object tree for buttons without an audio trigger. The recursive search gathers the paths of
 * silent buttons in one string, so a failing test names all of them at once. Each template is a
 * test parameter and therefore passes or fails by itself.
 */
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "content/UIAudioTrigger.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/Button.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/UITemplates.h"
#include "ui/menu/LvlSelectTemplates.h"
#include "ui/menu/MainMenuTemplates.h"
#include "ui/menu/TechnologyTreeTemplates.h"
#include "ui/popups/MenuPopUpTemplates.h"
#include "ui/popups/ResultPopUpTemplates.h"
#include "ui/tutorial/TutorialTemplates.h"

namespace {

// Buttons of an object and its children that make no sound when pressed.
void CollectSilentButtons(const engine::Object& object, std::string path, std::string& silent) {
    // The path is passed by value, so each child extends its parent's path without disturbing its
    // siblings; silent is shared by the whole walk.
    path += "/" + object.Name();
    const bool pressable =
        object.GetComponent<ButtonBase>() != nullptr || object.GetComponent<engine::Button>() != nullptr;
    // The trigger has to sit on the same object as the button; one on a parent or child does not
    // count.
    if (pressable && object.GetComponent<UIAudioTrigger>() == nullptr) silent += path + "\n";
    for (const engine::Object* child : object.Children()) CollectSilentButtons(*child, path, silent);
}

class InterfaceSoundsTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(InterfaceSoundsTest, EveryButtonOfTheScreenSounds) {
    engine::Engine engine;
    // Templates must be registered before Instantiate can find one by name.
    UITemplates::Register(engine.GetTemplates());
    engine::Object* root = engine.Instantiate(GetParam());
    ASSERT_NE(root, nullptr);
    std::string silent;
    CollectSilentButtons(*root, "", silent);
    EXPECT_EQ(silent, "") << "buttons without a sound";
}

// The list is written by hand, so a new screen is covered only once its template is added here.
INSTANTIATE_TEST_SUITE_P(Screens, InterfaceSoundsTest,
                         ::testing::Values(MainMenuTemplates::kMainMenu, LvlSelectTemplates::kLvlSelectScreen,
                                           TechnologyTreeTemplates::kTechnologyTreeScreen,
                                           MenuPopUpTemplates::kGameMenuPopUp, MenuPopUpTemplates::kSettingsPopUp,
                                           MenuPopUpTemplates::kCreditsPopUp, MenuPopUpTemplates::kNoticePopUp,
                                           ResultPopUpTemplates::kOkCancelPopUp, ResultPopUpTemplates::kWinPopUp,
                                           ResultPopUpTemplates::kLosePopUp, TutorialTemplates::kTutorialPopUp),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                             // The template name becomes part of the test name, so it must be
                             // unique in this list and hold only letters, digits and underscores,
                             // as GoogleTest requires.
                             return std::string(info.param);
                         });

}  // namespace
