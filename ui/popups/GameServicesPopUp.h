#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/popups/PopUpController.h"
#include "ui/popups/PopUpModel.h"
#include "ui/popups/PopUpView.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine
class ButtonBase;
class LocalizedText;

// The icon of an achievement by its name; none for an unknown name.
std::string_view AchievementIconSprite(std::string_view name);

// The game services' screen, in two pages: every achievement (locked and unlocked, with its
// name, description and date of first unlock), and the leaderboard (the best score, the
// highest scenario won, and beside it the player's best time and stars for each scenario).
class GameServicesPopUpView : public PopUpView {
public:
    struct AchievementRow {
        engine::Image* icon = nullptr;
        engine::Text* name = nullptr;
        engine::Text* description = nullptr;
        engine::Text* date = nullptr;
    };

    LocalizedText* titleText = nullptr;
    ButtonBase* achievementsTab = nullptr;
    ButtonBase* leaderboardTab = nullptr;
    ButtonBase* closeButton = nullptr;
    engine::Object* achievementsPage = nullptr;
    engine::Object* leaderboardPage = nullptr;
    std::vector<AchievementRow> rows;
    engine::Text* scoreText = nullptr;
    engine::Text* recordNamesText = nullptr;
    engine::Text* recordTimesText = nullptr;
    engine::Text* recordStarsText = nullptr;
};

class GameServicesPopUpModel : public PopUpModel {};

class GameServicesPopUpController : public PopUpController {
public:
    enum class Page { Achievements, Leaderboard };
    static constexpr const char* kAchievementsTitleKey = "GUI_SERVICES_ACHIEVEMENTS";
    static constexpr const char* kLeaderboardTitleKey = "GUI_SERVICES_LEADERBOARD";

    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

    void ShowPage(Page page);
    Page CurrentPage() const { return page_; }
    // Writes both pages from the game services and the player's records.
    void Refresh();

    bool OnPrimaryKey() override;
    bool OnBackKey() override;

    GameServicesPopUpView* ServicesView() const { return view_; }

private:
    void ShowAchievements() { ShowPage(Page::Achievements); }
    void ShowLeaderboard() { ShowPage(Page::Leaderboard); }
    void RefreshAchievements();
    void RefreshLeaderboard();
    void Close() { ClosePopUp(); }

    GameServicesPopUpView* view_ = nullptr;
    Page page_ = Page::Achievements;
    bool attached_ = false;
};
