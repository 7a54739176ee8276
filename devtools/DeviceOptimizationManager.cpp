/*
 * Sorts the device into a high or low class and announces it through an event. AutoInitialize
 * creates the object when none exists; Awake registers it, keeps it across scene loads and sets
 * the first level. Changes go through SetDeviceQualityLvl, which stores the level before raising
 * the event, so a handler that asks for the current level gets the new one.
 */
#include "devtools/DeviceOptimizationManager.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace FD::Frameworks::DeviceOptimisationFramework {

DeviceOptimizationManager* DeviceOptimizationManager::instance_ = nullptr;

DeviceOptimizationManager* DeviceOptimizationManager::Instance() {
    // A caller ahead of Awake can get the manager while its level is still the default HIGH; the
    // event raised in Awake then brings the classified one.
    if (instance_ == nullptr) instance_ = engine::FindObjectOfType<DeviceOptimizationManager>();
    return instance_;
}

void DeviceOptimizationManager::AutoInitialize() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr || engine->FindObjectOfType<DeviceOptimizationManager>() != nullptr) return;
    engine::Object* object = engine->CreateObject("DeviceOptimizationManager");
    engine->DontDestroyOnLoad(object);
    object->AddComponent<DeviceOptimizationManager>();
    engine::Debug::Log("[DeviceOptimizationManager] Auto initialized!");
}

void DeviceOptimizationManager::SetDeviceQualityLvl(DeviceQualityLvl level) {
    currentQualityLvl_ = level;
    OnDeviceQualityUpdate.Raise(level);
}

int DeviceOptimizationManager::GetAndroidSDKInt() { return DEFAULT_SDK_VERSION; }

DeviceOptimizationManager::DeviceQualityLvl DeviceOptimizationManager::ClassifySdkLevel(int sdkLevel,
                                                                                        int lowDeviceThreshold) {
    // With a threshold of 28, level 28 gives LOW and 29 gives HIGH. The default of -1 lies below
    // such a threshold, so it needs its own test to count as HIGH.
    if (sdkLevel == DEFAULT_SDK_VERSION || sdkLevel > lowDeviceThreshold) return DeviceQualityLvl::HIGH;
    return DeviceQualityLvl::LOW;
}

void DeviceOptimizationManager::Awake() {
    // A second service object is a mistake of the scene: the first one stays in charge.
    if (GetEngine().FindObjectsOfType<DeviceOptimizationManager>().size() > 1) {
        GetObject().SetActive(false);
        GetEngine().Destroy(&GetObject());
        return;
    }
    instance_ = this;
    GetEngine().DontDestroyOnLoad(&GetObject());

    int sdkLevel = GetAndroidSDKInt();
    engine::Debug::Log(fmt::format("Device SDKVersion: {}", sdkLevel));
    SetDeviceQualityLvl(ClassifySdkLevel(sdkLevel, loDeviceSdkThreshold));
}

void DeviceOptimizationManager::OnDestroy() {
    // A rejected second object must not clear the registration of the first.
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace FD::Frameworks::DeviceOptimisationFramework
