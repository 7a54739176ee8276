/*
 * Ties together consent, adverts, the rating dialog and game services behind one manager object.
 * Initialize loads the consent texts and runs the consent step; when that reports back through
 * OnGdprDialogShown, StartServices starts the runtime, logs in to game services and raises
 * OnInitialized. The other calls mostly pass straight to the member that does the work.
 * customPrivacy_ and utilities_ are built on the platform held by platform_, so the three have to
 * change together.
 */
#include "services/MobileServicesManager.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/Prefs.h"
#include "engine/widgets/NumberText.h"
#include "services/DesktopServicesPlatform.h"
#include "services/MobileServicesSettings.h"

namespace {

// The value is copied into each manager when it is built, so it has to be set before the first
// Instance call to take effect. It starts as an accepting answer.
std::optional<bool>& ConsentWithoutWindowDefault() {
    static std::optional<bool> accept = true;
    return accept;
}

}  // namespace

// Creates the manager on first use when none is live. Without a running engine it returns null,
// which callers must check for.
MobileServicesManager* MobileServicesManager::Instance() {
    if (MobileServicesManager* live = ManagerSingletonBase::Instance()) return live;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    engine::Object* object = engine->CreateObject(std::string(kTypeName));
    engine->DontDestroyOnLoad(object);
    return object->AddComponent<MobileServicesManager>();
}

// Members are initialised in the order they are declared, so platform_ must be declared ahead of
// customPrivacy_ and utilities_, which dereference it here.
MobileServicesManager::MobileServicesManager()
    : platform_(std::make_unique<DesktopServicesPlatform>()),
      customPrivacy_(*platform_, engine::Prefs::Default()),
      utilities_(*platform_) {
    // Runs without a window never wait for a dialog; the windowed game asks for it.
    customPrivacy_.answerWithoutDialog = ConsentWithoutWindowDefault();
    const MobileServicesSettings settings = MobileServicesSettings::Load();
    localization_.adsLocAsset = settings.adsLocAsset;
    localization_.privacyPolicyUrl = settings.PrivacyPolicyAddress();
    customPrivacy_.gdprConstentPrefab = settings.gdprConstentPrefab;
}

// Matters when the manager goes away after Initialize but before the consent step has reported
// back.
MobileServicesManager::~MobileServicesManager() {
    customPrivacy_.OnGdprDialogShown.Unsubscribe<&MobileServicesManager::StartServices>(this);
}

void MobileServicesManager::SetConsentWithoutWindowDefault(std::optional<bool> accept) {
    ConsentWithoutWindowDefault() = accept;
}

// Null brings back the desktop platform. The assignment destroys the old platform, so both helpers
// must be given the new one before they are used again.
void MobileServicesManager::SetServicesPlatform(std::unique_ptr<IMobileServicesPlatform> platform) {
    platform_ = platform != nullptr ? std::move(platform) : std::make_unique<DesktopServicesPlatform>();
    customPrivacy_.SetPlatform(*platform_);
    utilities_.SetPlatform(*platform_);
}

// The texts load first because the consent dialog takes its wording from them. Subscribing comes
// before showing, so a report raised during the call itself is not missed.
void MobileServicesManager::Initialize() {
    localization_.Initialize(platform_->CountryCode());
    customPrivacy_.OnGdprDialogShown.Subscribe<&MobileServicesManager::StartServices>(this);
    customPrivacy_.ShowGdprDialog();
}

void MobileServicesManager::StartServices() {
    // Unsubscribes first, so that showing the dialog again later does not start the services a
    // second time.
    customPrivacy_.OnGdprDialogShown.Unsubscribe<&MobileServicesManager::StartServices>(this);
    if (!platform_->IsRuntimeStarted()) platform_->StartRuntime();
    // The login events are attached before Initialize because the local client raises its success
    // inside that call.
    services_->AttachEvents();
    services_->Initialize();
    OnInitialized.Raise();
}

// Granted consent is enough in any region. Without it, only the answer OUTSIDE allows collection;
// INSIDE, CANNOT_TELL and no answer all give false.
bool MobileServicesManager::IsDataCollectionAllowed() {
    if (platform_->IsConsentGranted()) return true;
    std::optional<EeaRegion> region = customPrivacy_.LastRegion();
    if (!region) platform_->RequestIsInEea([&region](EeaRegion answer) { region = answer; });
    return region == EeaRegion::OUTSIDE;
}

void MobileServicesManager::ShowInterstitialAD(std::function<void()> onADClosed) {
    ads_.ShowInterstitialAD(std::move(onADClosed));
}

void MobileServicesManager::ShowRewardedAD(std::function<void()> onSuccessCallback,
                                           std::function<void()> onFailCallback) {
    ads_.ShowRewardedAD(std::move(onSuccessCallback), std::move(onFailCallback));
}

void MobileServicesManager::ShowGdprDialog(bool isForced) {
    if (isForced) {
        customPrivacy_.ForceShowGdprDialog();
    } else {
        customPrivacy_.ShowGdprDialog();
    }
}

std::string MobileServicesManager::GetLocalizedText(const std::string& key) const { return localization_.GetText(key); }

void MobileServicesManager::ShowRatingDialog() { utilities_.TryShowRatingDialog(); }

// Null is ignored and the current controller stays. The new one is neither attached nor
// initialised here: unless its client already is, it drops scores until StartServices or a first
// screen request logs it in.
void MobileServicesManager::SetServices(std::unique_ptr<GameServicesController> services) {
    if (services == nullptr) return;
    services_->DetachEvents();
    services_ = std::move(services);
}

void MobileServicesManager::UnlockAchievementByName(const std::string& name) { services_->UnlockAchievement(name); }

void MobileServicesManager::RevealAchievementByName(const std::string& name) { services_->RevealAchievement(name); }

// Asks the client directly, so it also works before login; the first such question may read the
// records file.
bool MobileServicesManager::IsAchievementUnlocked(const std::string& name) const {
    return services_->Client().IsAchievementUnlocked(name);
}

void MobileServicesManager::ShowAchievementsUI() { services_->ShowAchievementsUI(); }

void MobileServicesManager::ReportScoreToLeaderboard(float value, const std::string& boardName) {
    services_->ReportScoreForSpecificLeaderboard(value, boardName);
}

// Both branches end in ShowSpecificLeaderBoard; the empty name stands for every leaderboard.
void MobileServicesManager::ShowLeaderboard(const std::string& boardName) {
    if (boardName.empty()) {
        services_->ShowLederboard();
    } else {
        services_->ShowSpecificLeaderBoard(boardName);
    }
}

void MobileServicesManager::DetachEvents() { services_->DetachEvents(); }
