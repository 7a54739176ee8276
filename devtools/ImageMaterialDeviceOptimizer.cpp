/*
 * Picks one of two materials for an image by quality level, and does nothing when no image is set.
 */
#include "devtools/ImageMaterialDeviceOptimizer.h"

#include "engine/widgets/Image.h"

namespace FD::Frameworks::DeviceOptimisationFramework {

void ImageMaterialDeviceOptimizer::OnLowLvl() { UseMaterial(lowDeviceMaterial); }

void ImageMaterialDeviceOptimizer::OnHighLvl() { UseMaterial(highDeviceMaterial); }

void ImageMaterialDeviceOptimizer::UseMaterial(const engine::Material* material) {
    if (targetImage == nullptr) return;
    targetImage->SetMaterial(material);
    // Set both ways, so an image hidden for lack of a material returns once the other level
    // supplies one.
    targetImage->SetEnabled(material != nullptr);
}

}  // namespace FD::Frameworks::DeviceOptimisationFramework
