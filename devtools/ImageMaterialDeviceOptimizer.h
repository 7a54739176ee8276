#pragma once

#include "devtools/DeviceOptimizerBase.h"

namespace engine {
class Image;
class Material;
}  // namespace engine

namespace FD::Frameworks::DeviceOptimisationFramework {

// Gives an image the material of the device's class; without that material the image hides
// rather than drawing without one.
class ImageMaterialDeviceOptimizer : public DeviceOptimizerBase {
public:
    engine::Image* targetImage = nullptr;
    const engine::Material* highDeviceMaterial = nullptr;
    const engine::Material* lowDeviceMaterial = nullptr;

    void OnLowLvl() override;
    void OnHighLvl() override;

private:
    void UseMaterial(const engine::Material* material);
};

}  // namespace FD::Frameworks::DeviceOptimisationFramework
