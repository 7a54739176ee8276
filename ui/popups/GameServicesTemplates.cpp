/*
 * Registers the builders that turn two layout files into the services pop-up and the unlock
 * notice. Each builder passes the layout the list of paths it relies on, builds the objects, then
 * looks up the same paths to fill the component's pointers. A path therefore has to be spelled
 * alike in the bind list, in the lookup and in the layout. The layouts are read when a template is
 * built, not when it is registered.
 */
#include "ui/popups/GameServicesTemplates.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "content/UILayoutFiles.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "progression/AchievementsManager.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/framework/LocalizedText.h"
#include "ui/popups/GameServicesPopUp.h"
#include "ui/popups/GameServicesScreens.h"

namespace {

using ServicesKind = UILayoutComponent::Kind;
// One row for each achievement, so that the refresh of the pop-up, which pairs rows with names by
// index, finds a row for every name.
constexpr std::size_t kServicesRows = AchievementsManager::kAchievementsCount;

// Each entry gives a path and the kind of widget expected there. The ones with nullopt name no
// kind: the two pages are fetched as plain objects to be switched on and off, and Row is just the
// parent of its four widgets. The number after Row is how many rows there are, which is why the
// paths below it are fetched with All and not Get.
std::vector<UILayoutBind> GameServicesBinds() {
    return {
        {"Backdrop/Panel/Title", ServicesKind::LocalizedText},
        {"Backdrop/Panel/AchievementsTab", ServicesKind::Button},
        {"Backdrop/Panel/LeaderboardTab", ServicesKind::Button},
        {"Backdrop/Panel/Close", ServicesKind::Button},
        {"Backdrop/Panel/Achievements", std::nullopt},
        {"Backdrop/Panel/Achievements/Row", std::nullopt, kServicesRows},
        {"Backdrop/Panel/Achievements/Row/Icon", ServicesKind::Image},
        {"Backdrop/Panel/Achievements/Row/Name", ServicesKind::Text},
        {"Backdrop/Panel/Achievements/Row/Description", ServicesKind::Text},
        {"Backdrop/Panel/Achievements/Row/Date", ServicesKind::Text},
        {"Backdrop/Panel/Leaderboard", std::nullopt},
        {"Backdrop/Panel/Leaderboard/Score", ServicesKind::Text},
        {"Backdrop/Panel/Leaderboard/Names", ServicesKind::Text},
        {"Backdrop/Panel/Leaderboard/Times", ServicesKind::Text},
        {"Backdrop/Panel/Leaderboard/Stars", ServicesKind::Text},
    };
}

void BuildGameServicesPopUp(UILayoutFiles& files, engine::Object& root) {
    // Made at the first build and kept for later ones, as the list does not change.
    static const std::vector<UILayoutBind> binds = GameServicesBinds();
    const LayoutParts parts = BuildLayout(root, files.Layout(GameServicesTemplates::kGameServicesPopUp, binds));
    auto* view = root.AddComponent<GameServicesPopUpView>();
    view->titleText = parts.Get<LocalizedText>("Backdrop/Panel/Title");
    view->achievementsTab = parts.Get<ButtonBase>("Backdrop/Panel/AchievementsTab");
    view->leaderboardTab = parts.Get<ButtonBase>("Backdrop/Panel/LeaderboardTab");
    view->closeButton = parts.Get<ButtonBase>("Backdrop/Panel/Close");
    view->achievementsPage = parts.Node("Backdrop/Panel/Achievements");
    view->leaderboardPage = parts.Node("Backdrop/Panel/Leaderboard");
    // Four parallel lists, one for each widget of a row; the same index has to mean the same row
    // in all of them.
    const std::vector<engine::Image*> icons = parts.All<engine::Image>("Backdrop/Panel/Achievements/Row/Icon");
    const std::vector<engine::Text*> names = parts.All<engine::Text>("Backdrop/Panel/Achievements/Row/Name");
    const std::vector<engine::Text*> descriptions =
        parts.All<engine::Text>("Backdrop/Panel/Achievements/Row/Description");
    const std::vector<engine::Text*> dates = parts.All<engine::Text>("Backdrop/Panel/Achievements/Row/Date");
    // Stopping at the shortest list means a row is added only with an entry from each: 13 icons
    // but 12 dates would give 12 rows.
    for (std::size_t i = 0; i < icons.size() && i < names.size() && i < descriptions.size() && i < dates.size(); ++i) {
        view->rows.push_back({icons[i], names[i], descriptions[i], dates[i]});
    }
    view->scoreText = parts.Get<engine::Text>("Backdrop/Panel/Leaderboard/Score");
    view->recordNamesText = parts.Get<engine::Text>("Backdrop/Panel/Leaderboard/Names");
    view->recordTimesText = parts.Get<engine::Text>("Backdrop/Panel/Leaderboard/Times");
    view->recordStarsText = parts.Get<engine::Text>("Backdrop/Panel/Leaderboard/Stars");
    root.AddComponent<GameServicesPopUpModel>();
    // The controller is added last, when the view's pointers are already filled and the model is
    // in place.
    root.AddComponent<GameServicesPopUpController>()->prority = PopUpPrority::NORMAL;
}

// The same paths are looked up in BuildAchievementNotice, so a renamed node has to change in both
// places.
const std::array<UILayoutBind, 3> kNoticeBinds{{
    {"Panel", ServicesKind::Image},
    {"Panel/Icon", ServicesKind::Image},
    {"Panel/Name", ServicesKind::Text},
}};

void BuildAchievementNotice(UILayoutFiles& files, engine::Object& root) {
    const LayoutParts parts = BuildLayout(root, files.Layout(GameServicesTemplates::kAchievementNotice, kNoticeBinds));
    auto* notice = root.AddComponent<AchievementUnlockedNotice>();
    // The component sits on the root and switches only this child, so hiding the panel leaves the
    // root, and the routine that times the notice, running.
    notice->panel = parts.Node("Panel");
    notice->icon = parts.Get<engine::Image>("Panel/Icon");
    notice->nameText = parts.Get<engine::Text>("Panel/Name");
    // A panel left active would make IsShown true before any unlock had come.
    if (notice->panel != nullptr) notice->panel->SetActive(false);
}

}  // namespace

// Both lambdas hold their own copy of the shared pointer, which keeps the layout files alive as
// long as either template can still be built. The pointer is dereferenced in the builders without
// a check, so it must not be null.
void GameServicesTemplates::Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files) {
    templates.Register(std::string(kGameServicesPopUp),
                       [files](engine::Object& root) { BuildGameServicesPopUp(*files, root); });
    templates.Register(std::string(kAchievementNotice),
                       [files](engine::Object& root) { BuildAchievementNotice(*files, root); });
}
