#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace FD::Frameworks::DeviceOptimisationFramework {

// Classes the device once as high or low end from its operating-system API level and tells
// display objects, which swap expensive materials for cheap ones on low-end devices.
class DeviceOptimizationManager : public engine::Behaviour {
public:
    enum class DeviceQualityLvl : std::int32_t { HIGH = 0, LOW = 1 };

    static constexpr int DEFAULT_SDK_VERSION = -1;

    // The highest API level that still counts as low end; a scene may set another value.
    int loDeviceSdkThreshold = 28;

    engine::Event<DeviceQualityLvl> OnDeviceQualityUpdate;

    // The registered instance, else the first one found in the loaded scene.
    static DeviceOptimizationManager* Instance();
    // Creates the service on a surviving object when none exists.
    static void AutoInitialize();

    DeviceQualityLvl CurrentQualityLvl() const { return currentQualityLvl_; }
    void SetDeviceQualityLvl(DeviceQualityLvl level);

    // The platform's API level; this platform has none and reports DEFAULT_SDK_VERSION.
    virtual int GetAndroidSDKInt();

    static DeviceQualityLvl ClassifySdkLevel(int sdkLevel, int lowDeviceThreshold);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static DeviceOptimizationManager* instance_;
    DeviceQualityLvl currentQualityLvl_ = DeviceQualityLvl::HIGH;
};

}  // namespace FD::Frameworks::DeviceOptimisationFramework
