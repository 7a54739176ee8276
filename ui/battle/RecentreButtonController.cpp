/*
 * Recentres the camera on a button click or on the C or Home key. Both subscriptions are made on
 * enable and dropped together on disable.
 */
#include "ui/battle/RecentreButtonController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "flow/CameraManager.h"
#include "ui/framework/SizeButton.h"
#include "ui/popups/PopUpManager.h"

void RecentreButtonController::Recentre() {
    if (CameraManager* camera = CameraManager::Instance()) camera->RecentreCamera();
}

void RecentreButtonController::OnEnable() {
    // The flag keeps a repeated enable from subscribing twice, which would run each handler twice.
    if (attached) return;
    attached = true;
    // A button set beforehand is kept; if none is found either, the keys still work.
    if (button == nullptr) button = GetComponent<SizeButton>();
    if (button != nullptr) subscriptions.Add<&RecentreButtonController::Recentre>(button->onClick, this);
    subscriptions.Add<&RecentreButtonController::OnKeyDown>(GetEngine().GetInput().OnKeyDown, this);
}

void RecentreButtonController::OnDisable() {
    if (!attached) return;
    attached = false;
    subscriptions.Clear();
}

void RecentreButtonController::OnKeyDown(const engine::KeyPress& key) {
    if (key.alt || key.ctrl) return;
    if (key.key != engine::KeyCode::C && key.key != engine::KeyCode::Home) return;
    // An open pop-up blocks the keys only; a click goes straight to Recentre.
    if (const PopUpManager* popUps = PopUpManager::Instance(); popUps != nullptr && popUps->CurrentPopUp() != nullptr) {
        return;
    }
    Recentre();
}
