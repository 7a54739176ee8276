#pragma once

#include "devtools/DeviceOptimizationManager.h"
#include "engine/core/Behaviour.h"

namespace FD::Frameworks::DeviceOptimisationFramework {

// A display component that follows the device quality class: it applies the current class
// when it becomes active and every later update while it stays active.
class DeviceOptimizerBase : public engine::Behaviour {
public:
    virtual void OnLowLvl() = 0;
    virtual void OnHighLvl() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDeviceQualityUpdate(DeviceOptimizationManager::DeviceQualityLvl level);
    void Apply(DeviceOptimizationManager::DeviceQualityLvl level);

    DeviceOptimizationManager* subscribedTo_ = nullptr;
};

}  // namespace FD::Frameworks::DeviceOptimisationFramework
