/*
 * Owns the achievements and passes each stage of the manager's life on to all of them. Awake sets
 * them up, AttachEvents starts their listening, and a replaced wallet is announced to each one.
 * Battle subscriptions are dropped in UnloadContent, while the scenario-loaded subscription stays
 * and starts them again for the next scenario.
 */
#include "progression/AchievementsManager.h"

#include "progression/PlayerManager.h"

// The loops below use every slot without a null check, so the collection must hold
// kAchievementsCount objects. The last target is in milliseconds: 900000 / 60000 is 15 minutes.
AchievementsManager::AchievementsManager()
    : AchivementsCollection{
          std::make_unique<Achievements::RedSupernovaAchievement>(50),
          std::make_unique<Achievements::LightSpeedAchievement>(),
          std::make_unique<Achievements::AstronomerAchievement>(20),
          std::make_unique<Achievements::BlackHoleAchievement>(),
          std::make_unique<Achievements::StarrySkyAchievement>(20),
          std::make_unique<Achievements::MasterOfUniverseAchievement>(),
          std::make_unique<Achievements::FallingStarAchievement>(5),
          std::make_unique<Achievements::BeginningMilkyWayAchievement>(5),
          std::make_unique<Achievements::GiantAchievement>(),
          std::make_unique<Achievements::SuperStarAchievement>(100),
          std::make_unique<Achievements::BigBangAchievement>(),
          std::make_unique<Achievements::SuccessAchievement>(10000),
          std::make_unique<Achievements::TimeUpAchievement>(900000.0f),
      } {}

const std::array<std::string_view, AchievementsManager::kAchievementsCount>& AchievementsManager::AchievementNames() {
    // Each entry must equal the name its achievement passes to AchievementBase, in the
    // constructor's order.
    static const std::array<std::string_view, kAchievementsCount> names{
        "ACHIV_RED_SUPERNOVA", "ACHIV_LIGHT_SPEED",  "ACHIV_ASTRONOMER", "ACHIV_BLACK_HOLE", "ACHIV_STARRY_SKY",
        "ACHIV_MASTER",        "ACHIV_FALLING_STAR", "ACHIV_BEGINNING",  "ACHIV_TO_GIANT",   "ACHIV_SUPER_STAR",
        "ACHIV_BIG_BANG",      "ACHIV_SUCCES",       "ACHIV_TIMES_UP",
    };
    return names;
}

void AchievementsManager::Awake() {
    ManagerSingletonBase::Awake();
    for (auto& achievement : AchivementsCollection) achievement->Init();
}

void AchievementsManager::AttachEvents() {
    ManagerSingletonBase::AttachEvents();
    playerSubscriptions_.Clear();
    if (PlayerManager* player = PlayerManager::Instance()) {
        // Wallet achievements keep a raw pointer, so they have to hear of each replacement.
        playerSubscriptions_.Add<&AchievementsManager::PlayerDataReplaced>(player->OnWalletReplaced, this);
    }
    for (auto& achievement : AchivementsCollection) achievement->AttachEvents();
}

void AchievementsManager::DetachEvents() {
    ManagerSingletonBase::DetachEvents();
    playerSubscriptions_.Clear();
    for (auto& achievement : AchivementsCollection) {
        // An achievement's own DetachEvents leaves its battle subscriptions alone, so they are
        // dropped separately.
        achievement->DetachGameplayEvents();
        achievement->DetachEvents();
    }
}

void AchievementsManager::UnloadContent() {
    for (auto& achievement : AchivementsCollection) achievement->DetachGameplayEvents();
}

void AchievementsManager::PlayerDataReplaced() {
    for (auto& achievement : AchivementsCollection) achievement->PlayerDataReplaced();
}
