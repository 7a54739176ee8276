/*
 * Takes the game's requests for phone services. Advert requests pass to ads_, which keeps the
 * actions and picks the outcome; requests for consent, rating, achievements and leaderboards each
 * end as one log line from LogNoMobileService. Those requests report nothing back, so a caller
 * can't wait for a result.
 */
#include "services/MobileServicesManager.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/NumberText.h"

namespace {

void LogNoMobileService(std::string_view what) {
    engine::Debug::Log(fmt::format("Mobile services: {0} - this platform has no such service.", what));
}

}  // namespace

// Hides the base class's Instance, which is therefore called by its qualified name; an unqualified
// call would recurse. A live manager is returned as it is; otherwise one is added to a new object,
// which is first marked to survive scene loads. The result is null when no engine is current.
MobileServicesManager* MobileServicesManager::Instance() {
    if (MobileServicesManager* live = ManagerSingletonBase::Instance()) return live;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    engine::Object* object = engine->CreateObject(std::string(kTypeName));
    engine->DontDestroyOnLoad(object);
    return object->AddComponent<MobileServicesManager>();
}

// Raises the event inside the call, so a listener has to subscribe before calling Initialize.
void MobileServicesManager::Initialize() { OnInitialized.Raise(); }

void MobileServicesManager::ShowInterstitialAD(std::function<void()> onADClosed) {
    ads_.ShowInterstitialAD(std::move(onADClosed));
}

void MobileServicesManager::ShowRewardedAD(std::function<void()> onSuccessCallback,
                                           std::function<void()> onFailCallback) {
    ads_.ShowRewardedAD(std::move(onSuccessCallback), std::move(onFailCallback));
}

// isForced changes only the wording of the log line.
void MobileServicesManager::ShowGdprDialog(bool isForced) {
    LogNoMobileService(isForced ? "forced consent dialog" : "consent dialog");
}

std::string MobileServicesManager::GetLocalizedText(const std::string& key) const { return key; }

void MobileServicesManager::ShowRatingDialog() { LogNoMobileService("store rating dialog"); }

void MobileServicesManager::UnlockAchievementByName(const std::string& name) {
    LogNoMobileService(fmt::format("unlock achievement \"{0}\"", name));
}

void MobileServicesManager::RevealAchievementByName(const std::string& name) {
    LogNoMobileService(fmt::format("reveal achievement \"{0}\"", name));
}

void MobileServicesManager::ShowAchievementsUI() { LogNoMobileService("achievements screen"); }

void MobileServicesManager::ReportScoreToLeaderboard(float value, const std::string& boardName) {
    LogNoMobileService(fmt::format("score {0} for leaderboard \"{1}\"", numbertext::FloatToText(value), boardName));
}

void MobileServicesManager::ShowLeaderboard(const std::string& boardName) {
    LogNoMobileService(boardName.empty() ? std::string("all leaderboards")
                                         : fmt::format("leaderboard \"{0}\"", boardName));
}
