/*
 * Checks how an Android API level becomes a LOW or HIGH device class, how one
 * DeviceOptimizationManager is kept, and how its class reaches optimizers on scene objects. Each
 * test that needs a scene builds its own engine::Engine and creates objects in it. Adding a
 * component to an active object already takes effect within the AddComponent call, so the tests
 * put levels, thresholds and materials in place before that, or keep the object inactive until
 * they are set. The last test covers the version label instead.
 */
#include "devtools/DeviceOptimizationManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/BuildVersionSettings.h"
#include "devtools/AppVersionDisplayer.h"
#include "devtools/ImageMaterialDeviceOptimizer.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/drawing/Material.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace {

using FD::Frameworks::DeviceOptimisationFramework::DeviceOptimizationManager;
using FD::Frameworks::DeviceOptimisationFramework::DeviceOptimizerBase;
using FD::Frameworks::DeviceOptimisationFramework::ImageMaterialDeviceOptimizer;
using Quality = DeviceOptimizationManager::DeviceQualityLvl;

// A device that reports a chosen API level.
class FakeDeviceManager : public DeviceOptimizationManager {
public:
    // Static because the manager reads the level while AddComponent is still creating it, before a
    // test holds a pointer to set anything on. The value outlives a test, so the tests that change
    // it end by putting DEFAULT_SDK_VERSION back.
    static inline int sdkLevel = DEFAULT_SDK_VERSION;
    int GetAndroidSDKInt() override { return sdkLevel; }
};

// Keeps the callbacks in order, so a test sees repeated or surplus calls as well as the latest
// class.
class RecordingOptimizer : public DeviceOptimizerBase {
public:
    std::vector<std::string> calls;
    void OnLowLvl() override { calls.push_back("low"); }
    void OnHighLvl() override { calls.push_back("high"); }
};

TEST(DeviceOptimizationTest, ClassesTheApiLevelAgainstTheThreshold) {
    struct Case {
        int level;
        int threshold;
        Quality expected;
    };
    // The threshold itself still counts as LOW: 28 against 28 is LOW, 29 is HIGH. A level of -1 is
    // HIGH even against 100, so it is not compared like other numbers, while 0 is and comes out
    // LOW.
    const Case cases[] = {{28, 28, Quality::LOW},   {29, 28, Quality::HIGH}, {-1, 28, Quality::HIGH},
                          {21, 28, Quality::LOW},   {0, 28, Quality::LOW},   {30, 30, Quality::LOW},
                          {-1, 100, Quality::HIGH}, {31, 30, Quality::HIGH}};
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceOptimizationManager::ClassifySdkLevel(c.level, c.threshold), c.expected)
            << c.level << " vs " << c.threshold;
    }
}

TEST(DeviceOptimizationTest, AutoInitializeMakesOneSurvivingServiceThatIsHighOnThisPlatform) {
    engine::Engine engine;
    engine::LogCapture capture;
    DeviceOptimizationManager::AutoInitialize();
    // The repeated call must find the first service and add nothing, hence one log line and one
    // object below.
    DeviceOptimizationManager::AutoInitialize();
    EXPECT_EQ(capture.Count("[DeviceOptimizationManager] Auto initialized!"), 1);
    EXPECT_TRUE(capture.Contains("Device SDKVersion: -1"));
    DeviceOptimizationManager* manager = DeviceOptimizationManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetObject().Name(), "DeviceOptimizationManager");
    EXPECT_EQ(manager->CurrentQualityLvl(), Quality::HIGH);
    EXPECT_EQ(engine.FindObjectsOfType<DeviceOptimizationManager>().size(), 1u);
}

TEST(DeviceOptimizationTest, ASecondServiceObjectIsDeactivatedAndDestroyed) {
    engine::Engine engine;
    DeviceOptimizationManager::AutoInitialize();
    DeviceOptimizationManager* first = DeviceOptimizationManager::Instance();
    engine::Object* second = engine.CreateObject("Another");
    // Adding the component is what triggers the rejection: the service from AutoInitialize stays
    // the instance, and the whole object carrying the newcomer is switched off and destroyed.
    second->AddComponent<DeviceOptimizationManager>();
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(DeviceOptimizationManager::Instance(), first);
}

TEST(DeviceOptimizationTest, AnOptimizerActivatedLaterStillGetsTheCurrentClassAndFollowsUpdates) {
    engine::Engine engine;
    FakeDeviceManager::sdkLevel = 26;
    engine::Object* service = engine.CreateObject("Service");
    service->AddComponent<FakeDeviceManager>();
    ASSERT_EQ(DeviceOptimizationManager::Instance()->CurrentQualityLvl(), Quality::LOW);

    engine::Object* panel = engine.CreateObject("Panel");
    // The class was settled before this optimizer existed, so it has to fetch the current one on
    // activation instead of waiting for the next change.
    auto* optimizer = panel->AddComponent<RecordingOptimizer>();
    EXPECT_EQ(optimizer->calls, (std::vector<std::string>{"low"}));

    DeviceOptimizationManager::Instance()->SetDeviceQualityLvl(Quality::HIGH);
    // The value 7 must reach neither callback, so these two calls together add just one entry,
    // "high".
    DeviceOptimizationManager::Instance()->SetDeviceQualityLvl(static_cast<Quality>(7));
    EXPECT_EQ(optimizer->calls, (std::vector<std::string>{"low", "high"}));

    panel->SetActive(false);
    // An inactive optimizer is not told of the change. It catches up when the panel is activated
    // again, which adds a single "low".
    DeviceOptimizationManager::Instance()->SetDeviceQualityLvl(Quality::LOW);
    EXPECT_EQ(optimizer->calls, (std::vector<std::string>{"low", "high"}));
    panel->SetActive(true);
    EXPECT_EQ(optimizer->calls, (std::vector<std::string>{"low", "high", "low"}));
    FakeDeviceManager::sdkLevel = DeviceOptimizationManager::DEFAULT_SDK_VERSION;
}

TEST(DeviceOptimizationTest, TheThresholdSetOnTheSceneObjectDecides) {
    engine::Engine engine;
    FakeDeviceManager::sdkLevel = 30;
    engine::Object* service = engine.CreateObject("Service");
    // Keeps the manager from classifying the device during AddComponent, so that the threshold
    // assigned below is in place when activation does it. Level 30 against threshold 30 then gives
    // LOW.
    service->SetActive(false);
    auto* manager = service->AddComponent<FakeDeviceManager>();
    manager->loDeviceSdkThreshold = 30;
    service->SetActive(true);
    EXPECT_EQ(manager->CurrentQualityLvl(), Quality::LOW);
    FakeDeviceManager::sdkLevel = DeviceOptimizationManager::DEFAULT_SDK_VERSION;
}

TEST(DeviceOptimizationTest, ImageTakesTheMaterialOfItsClassAndHidesWithoutOne) {
    engine::Engine engine;
    DeviceOptimizationManager::AutoInitialize();
    engine::Material high("Glow");
    engine::Object* object = engine.CreateObject("Background");
    auto* image = object->AddComponent<engine::Image>();
    // Inactive while the image and material are assigned, since activation is when the optimizer
    // applies the material for the current class.
    object->SetActive(false);
    auto* optimizer = object->AddComponent<ImageMaterialDeviceOptimizer>();
    optimizer->targetImage = image;
    optimizer->highDeviceMaterial = &high;
    object->SetActive(true);
    EXPECT_EQ(image->GetMaterial(), &high);
    EXPECT_TRUE(image->Enabled());

    // No material was assigned for the low class, so the image must lose "Glow" and be disabled,
    // not keep showing the old material.
    DeviceOptimizationManager::Instance()->SetDeviceQualityLvl(Quality::LOW);
    EXPECT_EQ(image->GetMaterial(), nullptr);
    EXPECT_FALSE(image->Enabled());
}

TEST(DeviceOptimizationTest, VersionLabelShowsTheBuildVersion) {
    engine::Engine engine;
    engine::Object* label = engine.CreateObject("Version");
    // The displayer writes into the Text on its own object, so the Text is added first.
    label->AddComponent<engine::Text>();
    label->AddComponent<AppVersionDisplayer>();
    const BuildVersionSettings* settings = BuildVersionSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->GetText(), "v. " + settings->BuildVersion());
}

}  // namespace
