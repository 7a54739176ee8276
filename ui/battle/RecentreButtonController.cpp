#include "ui/battle/RecentreButtonController.h"

#include "content/UIAudioTrigger.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/input/Input.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "flow/CameraManager.h"
#include "ui/battle/BattleHudSettings.h"
#include "ui/framework/SizeButton.h"
#include "ui/popups/PopUpManager.h"

namespace {

constexpr float kRecentreIconShare = 0.62f;
constexpr float kRecentrePressScale = 1.08f;

}  // namespace

void RecentreButtonController::Recentre() {
    if (CameraManager* camera = CameraManager::Instance()) camera->RecentreCamera();
}

void RecentreButtonController::OnEnable() {
    if (attached) return;
    attached = true;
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
    if (const PopUpManager* popUps = PopUpManager::Instance(); popUps != nullptr && popUps->CurrentPopUp() != nullptr) {
        return;
    }
    Recentre();
}

void RecentreButtonController::Build(engine::Object& root, const BattleHudSettings& settings) {
    const BattleHudSettings::TopPanel& top = settings.topPanel;
    const engine::Vector2 size = top.menuButtonSize;
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 0.0f};
    rect->SetAnchoredPosition({top.margin + size.x * 0.5f, top.margin + size.y * 0.5f});
    rect->SetSizeDelta(size);
    root.AddComponent<engine::Image>()->SetColor(settings.panelColor);

    engine::Object& icon = *root.Registry().Create("Icon", &root);
    auto* iconRect = icon.AddComponent<engine::RectTransform>();
    iconRect->anchorMin = {0.5f, 0.5f};
    iconRect->anchorMax = {0.5f, 0.5f};
    iconRect->SetSizeDelta(size * kRecentreIconShare);
    iconRect->raycastTarget = false;
    auto* image = icon.AddComponent<engine::Image>();
    image->SetSprite("Hud/Recentre");
    image->SetColor(settings.textColor);

    auto* pressable = root.AddComponent<SizeButton>();
    UIAudioTrigger::AddTo(root, AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK, pressable->OnClick());
    pressable->rootRect = rect;
    pressable->targetScale = kRecentrePressScale;
    root.AddComponent<RecentreButtonController>()->button = pressable;
}
