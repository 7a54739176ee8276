#pragma once

#include "services/IMobileServicesPlatform.h"

// The store rating: asked while the package still allows it; a refusal stops every later request.
class UtilitiesController {
public:
    explicit UtilitiesController(IMobileServicesPlatform& platform) : platform_(&platform) {}

    void TryShowRatingDialog();
    void SetPlatform(IMobileServicesPlatform& platform) { platform_ = &platform; }

private:
    IMobileServicesPlatform* platform_;
};
