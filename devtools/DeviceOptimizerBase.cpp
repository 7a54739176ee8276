/*
 * Links a display component to the quality manager while it is enabled: OnEnable subscribes and
 * applies the current level, later levels arrive through the event, and both routes end in Apply,
 * which calls the subclass's hook.
 */
#include "devtools/DeviceOptimizerBase.h"

namespace FD::Frameworks::DeviceOptimisationFramework {

void DeviceOptimizerBase::OnEnable() {
    DeviceOptimizationManager* manager = DeviceOptimizationManager::Instance();
    // Without a manager neither hook runs, and the search is not repeated until the next enabling.
    if (manager == nullptr) return;
    manager->OnDeviceQualityUpdate.Subscribe<&DeviceOptimizerBase::OnDeviceQualityUpdate>(this);
    subscribedTo_ = manager;
    // The event carries only later changes, so a level set before this component subscribed has to
    // be fetched.
    Apply(manager->CurrentQualityLvl());
}

void DeviceOptimizerBase::OnDisable() {
    // Only while the service still exists: it may have gone first at shutdown.
    if (subscribedTo_ != nullptr && subscribedTo_ == DeviceOptimizationManager::Instance()) {
        subscribedTo_->OnDeviceQualityUpdate.Unsubscribe<&DeviceOptimizerBase::OnDeviceQualityUpdate>(this);
    }
    subscribedTo_ = nullptr;
}

void DeviceOptimizerBase::OnDeviceQualityUpdate(DeviceOptimizationManager::DeviceQualityLvl level) { Apply(level); }

void DeviceOptimizerBase::Apply(DeviceOptimizationManager::DeviceQualityLvl level) {
    switch (level) {
        case DeviceOptimizationManager::DeviceQualityLvl::LOW: OnLowLvl(); break;
        case DeviceOptimizationManager::DeviceQualityLvl::HIGH: OnHighLvl(); break;
        default: break;
    }
}

}  // namespace FD::Frameworks::DeviceOptimisationFramework
