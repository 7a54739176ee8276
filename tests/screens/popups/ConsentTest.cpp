/*
 * Tests the way from the player's region and stored answer to the consent dialog, and from the
 * dialog's buttons to the start of the services or to quitting. The fixture gives the services
 * manager a scripted platform, preferences in a scratch folder and the shipped dialog templates; a
 * test sets region, country or stored answer first and then calls Initialize, which decides
 * whether the dialog opens. Outcomes are read from the preferences, the platform's counters, the
 * OnInitialized count and the engine's quit request. The last part checks how the desktop platform
 * gets a country and a region from locale settings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/UILayoutFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/Prefs.h"
#include "screens/popups/ScriptedServicesPlatform.h"
#include "services/DesktopServicesPlatform.h"
#include "services/MobileServicesManager.h"
#include "services/PrivacyCustomController.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "ui/popups/ConstentDialogCustomUI.h"
#include "ui/popups/ServicesPopUpTemplates.h"

namespace {

// The services manager on a scripted package, with the shipped consent dialog and preferences
// of the test's own; the dialog is shown, as in the window.
class ConsentFixture : public ::testing::Test {
protected:
    ConsentFixture() {
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config").string());
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "data").string());
        // Comes after the environment is set, so the preferences are read from the scratch folder
        // and an answer left in memory by an earlier test does not count.
        engine::Prefs::Default().Reload();
        ServicesPopUpTemplates::Register(engine_.GetTemplates(), std::make_shared<UILayoutFiles>());
        services_ = MobileServicesManager::Instance();
        auto platform = std::make_unique<ScriptedServicesPlatform>();
        platform_ = platform.get();
        services_->SetServicesPlatform(std::move(platform));
        // No preset answer, so that the dialog is really shown; with a value here the manager
        // would answer by itself, as the run without a window does below.
        services_->SetConsentWithoutWindow(std::nullopt);
        // Subscribed before any test calls Initialize, because the services may start within that
        // call.
        services_->OnInitialized.Subscribe([this] { ++initialized_; });
    }
    // The body of a destructor runs before the members are destroyed, so the preferences are read
    // again while the scratch folder and the test's environment still stand.
    ~ConsentFixture() override { engine::Prefs::Default().Reload(); }

    // Null when no dialog is open, and also when the open one is of another type.
    ConstentDialogCustomUI* Dialog() const {
        return dynamic_cast<ConstentDialogCustomUI*>(services_->CustomPrivacy().CurrentGdprConstent());
    }
    // The default of -1 tells "never answered" from a stored 0 for a decline and 1 for an accept.
    static int StoredGdpr() {
        return engine::Prefs::Default().GetInt(PrivacyCustomController::PLAYER_PREFS_GDPR_KEY, -1);
    }

    ScratchFolder folder_;
    ScopedEnvironment environment_;
    engine::Engine engine_;
    MobileServicesManager* services_ = nullptr;
    ScriptedServicesPlatform* platform_ = nullptr;
    int initialized_ = 0;
};

struct RegionCase {
    const char* name;
    EeaRegion region;
    // Without a value the preference is left unset, which differs from a stored 0.
    std::optional<int> storedGdpr;
    bool dialogShown;
};

void PrintTo(const RegionCase& test, std::ostream* out) { *out << test.name; }

class ConsentRegionTest : public ConsentFixture, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(ConsentRegionTest, TheDialogShowsInsideTheAreaOrWhenItCannotBeToldUntilAccepted) {
    const RegionCase& test = GetParam();
    platform_->region = test.region;
    // Stored before Initialize, which looks at the earlier answer when it decides about the
    // dialog.
    if (test.storedGdpr)
        engine::Prefs::Default().SetInt(PrivacyCustomController::PLAYER_PREFS_GDPR_KEY, *test.storedGdpr);
    services_->Initialize();
    EXPECT_EQ(Dialog() != nullptr, test.dialogShown);
    // The services start at once without the dialog, and wait while it is open.
    EXPECT_EQ(initialized_, test.dialogShown ? 0 : 1);
    EXPECT_EQ(platform_->runtimeStarts, test.dialogShown ? 0 : 1);
}

// Only a stored accept keeps the dialog away inside the area: a stored 0 asks again there, while
// outside it the same 0 changes nothing. A region that cannot be told is treated like the inside.
INSTANTIATE_TEST_SUITE_P(Regions, ConsentRegionTest,
                         ::testing::Values(RegionCase{"Outside", EeaRegion::OUTSIDE, std::nullopt, false},
                                           RegionCase{"OutsideAfterADecline", EeaRegion::OUTSIDE, 0, false},
                                           RegionCase{"InsideAccepted", EeaRegion::INSIDE, 1, false},
                                           RegionCase{"InsideNeverAsked", EeaRegion::INSIDE, std::nullopt, true},
                                           RegionCase{"InsideAfterADecline", EeaRegion::INSIDE, 0, true},
                                           RegionCase{"CannotTell", EeaRegion::CANNOT_TELL, std::nullopt, true}),
                         [](const ::testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.name); });

TEST_F(ConsentFixture, AcceptStaysDisabledUntilTheBoxIsTickedAndNeverDeclines) {
    platform_->region = EeaRegion::INSIDE;
    services_->Initialize();
    ConstentDialogCustomUI* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->acceptButton, nullptr);
    EXPECT_FALSE(dialog->acceptToggle->IsOn());
    EXPECT_FALSE(dialog->acceptButton->IsInteractable());

    // Pressed anyway with the box cleared: nothing is reported, stored or ended.
    dialog->acceptButton->Press();
    // Calls the handler directly, past the disabled button, so the handler has to check the box on
    // its own. A cleared box must not be taken for a decline either: no revoke and no quit.
    dialog->HandleAcceptClicked();
    EXPECT_EQ(Dialog(), dialog);
    EXPECT_EQ(StoredGdpr(), -1);
    EXPECT_EQ(platform_->revokes, 0);
    EXPECT_FALSE(engine_.QuitRequested());

    dialog->acceptToggle->SetIsOn(true);
    EXPECT_TRUE(dialog->acceptButton->IsInteractable());
    // The button has to follow the box in both directions, not just become enabled once.
    dialog->acceptToggle->SetIsOn(false);
    EXPECT_FALSE(dialog->acceptButton->IsInteractable());
    dialog->acceptToggle->SetIsOn(true);

    // With the box ticked, one call stores 1, grants the consent on the platform, closes the
    // dialog and starts the services.
    dialog->HandleAcceptClicked();
    EXPECT_EQ(StoredGdpr(), 1);
    EXPECT_TRUE(platform_->consentGranted);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(initialized_, 1);
    EXPECT_FALSE(engine_.QuitRequested());
}

TEST_F(ConsentFixture, DeclineStoresZeroRevokesTheConsentAndQuits) {
    platform_->region = EeaRegion::CANNOT_TELL;
    services_->Initialize();
    ConstentDialogCustomUI* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // Unlike accepting, declining does not depend on the box, which is not touched here.
    dialog->HandleDeclineClicked();
    EXPECT_EQ(StoredGdpr(), 0);
    EXPECT_EQ(platform_->revokes, 1);
    EXPECT_TRUE(engine_.QuitRequested());
    EXPECT_EQ(initialized_, 0) << "the services never start after a decline";
}

TEST_F(ConsentFixture, TheDialogShowsTheConsentTextsOfTheCountry) {
    platform_->country = "DE";
    // Set before Initialize, so that the address is known when the dialog's texts are filled in.
    // The later checks want the address in the description and no $POLICY_URL tag left over.
    services_->Localization().privacyPolicyUrl = "https://example.org/policy";
    services_->Initialize();
    ConstentDialogCustomUI* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->hintText->GetText(), "Ablehnen beendet das Spiel.");
    EXPECT_NE(dialog->descriptionText->GetText().find("https://example.org/policy"), std::string::npos);
    EXPECT_EQ(dialog->descriptionText->GetText().find("$POLICY_URL"), std::string::npos);
}

TEST_F(ConsentFixture, AMissingTemplateIsLoggedAndTheServicesStartWithoutTheDialog) {
    // Names a template that is not registered. The player cannot be asked then, and the services
    // still have to start rather than wait for a dialog that will never close.
    services_->CustomPrivacy().gdprConstentPrefab = "NoSuchDialog";
    engine::LogCapture log;
    services_->Initialize();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(log.Contains("Consent dialog template \"NoSuchDialog\" is missing"));
    EXPECT_EQ(initialized_, 1);
}

TEST_F(ConsentFixture, ARunWithoutAWindowAnswersFromItsOptionAndSaysSo) {
    // Accept goes first: the decline requests a quit and nothing here takes that back, so in the
    // other order the accept round would find a quit already requested.
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept" : "decline");
        services_->SetConsentWithoutWindow(accept);
        engine::LogCapture log;
        services_->ShowGdprDialog(true);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_TRUE(log.Contains(accept ? "Consent answered without a window: accept (--consent accept)"
                                        : "Consent answered without a window: decline (--consent decline)"));
        EXPECT_EQ(StoredGdpr(), accept ? 1 : 0);
        EXPECT_EQ(engine_.QuitRequested(), !accept);
    }
}

struct LocaleCase {
    const char* locale;
    // Empty when the locale names no country.
    const char* country;
    EeaRegion region;
};

class LocaleRegionTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleRegionTest, TheRegionIsTheLocalesCountry) {
    const LocaleCase& test = GetParam();
    EXPECT_EQ(DesktopServicesPlatform::CountryOfLocale(test.locale), test.country);
    // Uses the expected country rather than the one just computed, so a mistake in reading the
    // locale does not spill over into this check.
    EXPECT_EQ(DesktopServicesPlatform::RegionOfCountry(test.country), test.region);
}

// The encoding after the dot and the modifier after the @ are ignored: "de_DE@euro" gives DE.
// Norway counts as inside and Great Britain as outside, so membership of the European Union is not
// the measure. "C" and "POSIX" carry no country, hence CANNOT_TELL.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleRegionTest,
    ::testing::Values(LocaleCase{"fr_FR.UTF-8", "FR", EeaRegion::INSIDE}, LocaleCase{"pl_PL", "PL", EeaRegion::INSIDE},
                      LocaleCase{"de_DE@euro", "DE", EeaRegion::INSIDE},
                      LocaleCase{"nb_NO.UTF-8", "NO", EeaRegion::INSIDE},
                      LocaleCase{"en_US.UTF-8", "US", EeaRegion::OUTSIDE},
                      LocaleCase{"en_GB.UTF-8", "GB", EeaRegion::OUTSIDE}, LocaleCase{"C", "", EeaRegion::CANNOT_TELL},
                      LocaleCase{"C.UTF-8", "", EeaRegion::CANNOT_TELL},
                      LocaleCase{"POSIX", "", EeaRegion::CANNOT_TELL}, LocaleCase{"", "", EeaRegion::CANNOT_TELL}));

// LC_ALL wins over LC_MESSAGES, and that over LANG. The variables are taken away one by one from
// the top, so each step uncovers the next.
TEST(SystemLocaleTest, TheMessagesLocaleIsTakenFromTheFirstVariableSet) {
    ScopedEnvironment environment;
    environment.Set("LANG", "en_US.UTF-8");
    environment.Set("LC_MESSAGES", "pl_PL.UTF-8");
    environment.Set("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(DesktopServicesPlatform::SystemLocale(), "fr_FR.UTF-8");
    // An empty value counts as not set, so LC_MESSAGES takes over.
    environment.Set("LC_ALL", "");
    EXPECT_EQ(DesktopServicesPlatform::SystemLocale(), "pl_PL.UTF-8");
    environment.Unset("LC_MESSAGES");
    EXPECT_EQ(DesktopServicesPlatform::SystemLocale(), "en_US.UTF-8");
    environment.Set("LANG", "C");
    DesktopServicesPlatform platform;
    EXPECT_EQ(platform.CountryCode(), "");
    // Starts without a value, so the comparison also fails if the callback has not been called by
    // the time the request returns.
    std::optional<EeaRegion> region;
    platform.RequestIsInEea([&region](EeaRegion answer) { region = answer; });
    EXPECT_EQ(region, EeaRegion::CANNOT_TELL);
}

}  // namespace
