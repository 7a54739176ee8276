/*
 * Colours a flash picture and switches its object on when a node changes owner, and switches it
 * off again through DisableObject.
 */
#include "ui/NodeRetakeAnimationController.h"

#include "engine/widgets/Image.h"
#include "engine/core/Object.h"

void NodeRetakeAnimationController::Awake() { renderer = GetComponent<engine::Image>(); }

void NodeRetakeAnimationController::ShowRetake(const engine::Color& targetColor) {
    // A flash that starts hidden has had no Awake yet.
    if (renderer == nullptr) renderer = GetComponent<engine::Image>();
    if (renderer == nullptr) return;
    renderer->SetColor(targetColor);
    // Shown last, so the flash never appears in the previous colour.
    GetObject().SetActive(true);
}

void NodeRetakeAnimationController::DisableObject() { GetObject().SetActive(false); }
