/*
 * Fills the achievements and leaderboard pages from two sources: the game services client for
 * unlocks and the score, and the player's wallet for times and stars. ShowPage picks the visible
 * page and then calls Refresh, which rewrites both pages, the hidden one too. A change of language
 * also runs Refresh, because most texts are written already translated. A missing manager or
 * record shows as a locked row or a dash, so the pages can be drawn before anything was won.
 */
#include "ui/popups/GameServicesPopUp.h"

#include <array>
#include <ctime>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "content/LanguageManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "progression/AchievementsManager.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenariosContentSettings.h"
#include "services/GameServicesController.h"
#include "services/MobileServicesManager.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/LocalizedText.h"

namespace {

struct ServicesAchievementIcon {
    std::string_view name;
    std::string_view sprite;
};

// Names are compared whole and exactly, so the spelling here, ACHIV_SUCCES included, has to equal
// the achievement's name. A new achievement needs an entry, or its icon gets an empty sprite name.
constexpr std::array<ServicesAchievementIcon, 13> kServicesAchievementIcons{{
    {"ACHIV_RED_SUPERNOVA", "Charge/Attack"},
    {"ACHIV_LIGHT_SPEED", "Upgrades/Speed"},
    {"ACHIV_ASTRONOMER", "LvlSelect/StarOn"},
    {"ACHIV_BLACK_HOLE", "Modes/Parasite"},
    {"ACHIV_STARRY_SKY", "MainMenu/Emblem"},
    {"ACHIV_MASTER", "MainMenu/Leaderboard"},
    {"ACHIV_FALLING_STAR", "PopUps/StarLocked"},
    {"ACHIV_BEGINNING", "LvlSelect/NodeOpen"},
    {"ACHIV_TO_GIANT", "Modes/Reproduction"},
    {"ACHIV_SUPER_STAR", "PopUps/StarUnlocked"},
    {"ACHIV_BIG_BANG", "Modes/Suicide"},
    {"ACHIV_SUCCES", "TreeScreen/Coin"},
    {"ACHIV_TIMES_UP", "Modes/Slow"},
}};

constexpr const char* kServicesTimePattern = "mm:ss";
constexpr float kServicesLockedIconAlpha = 0.3f;

// The day of a first unlock, in the player's own time zone.
std::string ServicesUnlockDate(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    // localtime_r writes into this local struct, where plain localtime would hand back a buffer
    // shared by the whole process.
    std::tm parts{};
    ::localtime_r(&seconds, &parts);
    // A date such as 2024-03-07 takes 10 characters and the terminator, so 16 leaves room for a
    // four-digit year.
    char text[16];
    std::strftime(text, sizeof(text), "%Y-%m-%d", &parts);
    return text;
}

// The enum's number is used as the count of filled stars: 2 gives two filled and one hollow. A
// value of 0 or less gives three hollow stars, and one above 3 still gives three filled.
std::string ServicesStars(RewardType stars) {
    const int count = static_cast<int>(stars);
    std::string text;
    for (int i = 0; i < 3; ++i) text += i < count ? "\u2605" : "\u2606";
    return text;
}

}  // namespace

// The result points into string literals, so it stays valid for the whole run. An unknown name
// yields an empty view.
std::string_view AchievementIconSprite(std::string_view name) {
    for (const ServicesAchievementIcon& icon : kServicesAchievementIcons) {
        if (icon.name == name) return icon.sprite;
    }
    return {};
}

void GameServicesPopUpController::Initialize() {
    PopUpController::Initialize();
    view_ = GetView<GameServicesPopUpView>();
    if (view_ == nullptr)
        engine::Debug::LogError("GameServicesPopUpController: the pop-up needs a GameServicesPopUpView");
}

void GameServicesPopUpController::AttachEvents() {
    PopUpController::AttachEvents();
    // The flag keeps a repeated call from subscribing the same handlers twice. With no view it
    // stays false, so the handlers can still be attached once there is one.
    if (attached_ || view_ == nullptr) return;
    if (view_->achievementsTab != nullptr) {
        subscriptions.Add<&GameServicesPopUpController::ShowAchievements>(view_->achievementsTab->onClick, this);
    }
    if (view_->leaderboardTab != nullptr) {
        subscriptions.Add<&GameServicesPopUpController::ShowLeaderboard>(view_->leaderboardTab->onClick, this);
    }
    if (view_->closeButton != nullptr) {
        subscriptions.Add<&GameServicesPopUpController::Close>(view_->closeButton->onClick, this);
    }
    if (LanguageManager* language = LanguageManager::Instance()) {
        // Rows, score and scenario names are set as finished strings that do not follow the
        // language by themselves, so they are written again here.
        subscriptions.Add<&GameServicesPopUpController::Refresh>(language->OnLanguageChange, this);
    }
    attached_ = true;
}

void GameServicesPopUpController::DettachEvents() {
    subscriptions.Clear();
    attached_ = false;
    PopUpController::DettachEvents();
}

// The page is remembered before the view is checked, so CurrentPage answers with the last page
// asked for even when there is nothing to draw. Exactly one page matches, so showing one hides the
// other.
void GameServicesPopUpController::ShowPage(Page page) {
    page_ = page;
    if (view_ == nullptr) return;
    if (view_->achievementsPage != nullptr) view_->achievementsPage->SetActive(page == Page::Achievements);
    if (view_->leaderboardPage != nullptr) view_->leaderboardPage->SetActive(page == Page::Leaderboard);
    if (view_->titleText != nullptr) {
        view_->titleText->SetLocalizedKey(page == Page::Achievements ? kAchievementsTitleKey : kLeaderboardTitleKey);
    }
    Refresh();
}

void GameServicesPopUpController::Refresh() {
    if (view_ == nullptr) return;
    RefreshAchievements();
    RefreshLeaderboard();
}

void GameServicesPopUpController::RefreshAchievements() {
    MobileServicesManager* services = MobileServicesManager::Instance();
    const auto& names = AchievementsManager::AchievementNames();
    // Row i shows names[i], so the order of AchievementNames decides the order on screen. The loop
    // ends at the shorter list: spare rows keep what they had, and names without a row are not
    // shown.
    for (std::size_t i = 0; i < view_->rows.size() && i < names.size(); ++i) {
        const GameServicesPopUpView::AchievementRow& row = view_->rows[i];
        const std::string name(names[i]);
        // A null record means locked, whether the client has no such unlock or there is no
        // services manager. It dims the icon to an alpha of 0.3 and puts the "locked" text where
        // the date would be.
        const LocalGameServicesClient::UnlockedAchievement* record =
            services != nullptr ? services->Services().Client().FindAchievement(name) : nullptr;
        if (row.icon != nullptr) {
            row.icon->SetSprite(std::string(AchievementIconSprite(name)));
            // The colour is set for unlocked rows too, so an icon dimmed by an earlier refresh
            // returns to full strength after its unlock.
            engine::Color color = engine::Color::White();
            if (record == nullptr) color.a = kServicesLockedIconAlpha;
            row.icon->SetColor(color);
        }
        if (row.name != nullptr) row.name->SetText(CommonExtensions::Localize(name));
        // The description's key is the name with a suffix: ACHIV_MASTER looks up
        // ACHIV_MASTER_DESC.
        if (row.description != nullptr) row.description->SetText(CommonExtensions::Localize(name + "_DESC"));
        if (row.date != nullptr) {
            row.date->SetText(record != nullptr ? ServicesUnlockDate(record->unlockedAt)
                                                : CommonExtensions::Localize("GUI_ACHIEVEMENT_LOCKED"));
        }
    }
}

void GameServicesPopUpController::RefreshLeaderboard() {
    MobileServicesManager* services = MobileServicesManager::Instance();
    // The optional keeps "no score yet" apart from a score of zero: the first prints "-", the
    // second "0".
    const std::optional<std::int64_t> score =
        services != nullptr ? services->Services().Client().Score(GameServicesController::kLeaderboardName)
                            : std::nullopt;
    if (view_->scoreText != nullptr) {
        view_->scoreText->SetText(fmt::format("{0} {1}", CommonExtensions::Localize("GUI_LEADERBOARD_SCORE"),
                                              score ? std::to_string(*score) : std::string("-")));
    }
    const PlayerManager* player = PlayerManager::Instance();
    std::string names;
    std::string times;
    std::string stars;
    for (const ScenarioInfo& info : ScenariosContentSettings::Instance().ScenariosCollection()) {
        const PlayerData::PlayerLvlInfo* record =
            player != nullptr ? player->Wallet().GetFinishedLvl(info.ScenarioId()) : nullptr;
        // The three columns are separate texts that line up only by line number, so each scenario
        // adds one line to all of them. Names decides for all three, as its lines are never empty.
        // With a first scenario not finished and a second won with two stars, the stars column is
        // a dash, a line break, then two filled stars and a hollow one.
        if (!names.empty()) {
            names += '\n';
            times += '\n';
            stars += '\n';
        }
        names += fmt::format("{0}. {1}", info.OrderNo(), CommonExtensions::Localize(info.ScenarioNameKey()));
        times += record != nullptr ? CommonExtensions::ToTimeFormatt(record->BestTimeMs(), kServicesTimePattern) : "-";
        stars += record != nullptr ? ServicesStars(record->RewardStars()) : "-";
    }
    if (view_->recordNamesText != nullptr) view_->recordNamesText->SetText(names);
    if (view_->recordTimesText != nullptr) view_->recordTimesText->SetText(times);
    if (view_->recordStarsText != nullptr) view_->recordStarsText->SetText(stars);
}

bool GameServicesPopUpController::OnPrimaryKey() { return OnBackKey(); }

// Both keys press the close button. The result is false when there is no view or button, otherwise
// whatever Press returns.
bool GameServicesPopUpController::OnBackKey() {
    return view_ != nullptr && view_->closeButton != nullptr && view_->closeButton->Press();
}
