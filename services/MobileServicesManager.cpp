#include "services/MobileServicesManager.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

void LogNoMobileService(std::string_view what) {
    engine::Debug::Log(fmt::format("Mobile services: {0} - this platform has no such service.", what));
}

}  // namespace

MobileServicesManager* MobileServicesManager::Instance() {
    if (MobileServicesManager* live = ManagerSingletonBase::Instance()) return live;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    engine::Object* object = engine->CreateObject(std::string(kTypeName));
    engine->DontDestroyOnLoad(object);
    return object->AddComponent<MobileServicesManager>();
}

void MobileServicesManager::Initialize() {
    services_->AttachEvents();
    services_->Initialize();
    OnInitialized.Raise();
}

void MobileServicesManager::ShowInterstitialAD(std::function<void()> onADClosed) {
    ads_.ShowInterstitialAD(std::move(onADClosed));
}

void MobileServicesManager::ShowRewardedAD(std::function<void()> onSuccessCallback,
                                           std::function<void()> onFailCallback) {
    ads_.ShowRewardedAD(std::move(onSuccessCallback), std::move(onFailCallback));
}

void MobileServicesManager::ShowGdprDialog(bool isForced) {
    LogNoMobileService(isForced ? "forced consent dialog" : "consent dialog");
}

std::string MobileServicesManager::GetLocalizedText(const std::string& key) const { return key; }

void MobileServicesManager::ShowRatingDialog() { LogNoMobileService("store rating dialog"); }

void MobileServicesManager::SetServices(std::unique_ptr<GameServicesController> services) {
    if (services == nullptr) return;
    services_->DetachEvents();
    services_ = std::move(services);
}

void MobileServicesManager::UnlockAchievementByName(const std::string& name) { services_->UnlockAchievement(name); }

void MobileServicesManager::RevealAchievementByName(const std::string& name) { services_->RevealAchievement(name); }

bool MobileServicesManager::IsAchievementUnlocked(const std::string& name) const {
    return services_->Client().IsAchievementUnlocked(name);
}

void MobileServicesManager::ShowAchievementsUI() { services_->ShowAchievementsUI(); }

void MobileServicesManager::ReportScoreToLeaderboard(float value, const std::string& boardName) {
    services_->ReportScoreForSpecificLeaderboard(value, boardName);
}

void MobileServicesManager::ShowLeaderboard(const std::string& boardName) {
    if (boardName.empty()) {
        services_->ShowLederboard();
    } else {
        services_->ShowSpecificLeaderBoard(boardName);
    }
}

void MobileServicesManager::DetachEvents() { services_->DetachEvents(); }
