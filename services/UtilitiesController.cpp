/*
 * Requests a store rating if the platform permits it; an answer of 0 ends further requests.
 */
#include "services/UtilitiesController.h"

#include "engine/core/Debug.h"

void UtilitiesController::TryShowRatingDialog() {
    if (!platform_->CanRequestRating()) {
        engine::Debug::Log("The rating dialog cannot be shown.");
        return;
    }
    // Captured instead of this, so the answer reaches the platform that was asked, even after
    // SetPlatform.
    IMobileServicesPlatform* platform = platform_;
    platform->RequestRating([platform](int answer) {
        if (answer == 0) platform->StopRatingRequests();
    });
}
