/*
 * Shows or hides the banner's box, touching it only when its own state differs.
 */
#include "ui/battle/PauseBanner.h"

#include "engine/core/Object.h"

void PauseBanner::Show(bool shown) {
    if (box != nullptr && box->ActiveSelf() != shown) box->SetActive(shown);
}

// Unlike Show, this also counts the parents: a box switched on under an inactive parent is not
// shown.
bool PauseBanner::IsShown() const { return box != nullptr && box->ActiveInHierarchy(); }
