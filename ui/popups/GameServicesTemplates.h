#pragma once

#include <memory>
#include <string_view>

namespace engine {
class Templates;
}
class UILayoutFiles;

// The game services' pop-up (achievements and leaderboard) and the unlock notice, from the
// files of data/UI named after the templates.
class GameServicesTemplates {
public:
    static constexpr std::string_view kGameServicesPopUp = "GameServicesPopUp";
    static constexpr std::string_view kAchievementNotice = "AchievementNotice";

    static void Register(engine::Templates& templates, std::shared_ptr<UILayoutFiles> files);
};
