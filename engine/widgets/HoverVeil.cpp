/*
 * Shows and hides a tinted child object that copies the sprite of the owner's image. Hiding only
 * deactivates an existing child, while showing creates it if needed and refreshes its look before
 * activating it.
 */
#include "engine/widgets/HoverVeil.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

void HoverVeil::Show(Object& owner, bool shown, const Color& tint) {
    Object* veil = veil_.Get();
    if (!shown) {
        if (veil != nullptr && veil->ActiveSelf()) veil->SetActive(false);
        return;
    }
    const auto* shape = owner.GetComponent<Image>();
    if (shape == nullptr || owner.IsDestroyed()) return;
    if (veil == nullptr) {
        veil = owner.GetEngine().CreateObject("HoverVeil", &owner);
        auto* rect = veil->AddComponent<RectTransform>();
        rect->Stretch();
        // Otherwise the veil, a later child than the label, would become the raycast hit.
        rect->raycastTarget = false;
        veil->AddComponent<Image>();
        veil_ = veil;
    }
    auto* image = veil->GetComponent<Image>();
    // Copied at every Show, so a sprite changed between hovers is picked up.
    image->SetSprite(shape->Sprite());
    image->SetColor(tint);
    // Made after the label, it is drawn over it.
    veil->SetActive(true);
}

bool HoverVeil::IsShown() const {
    const Object* veil = veil_.Get();
    return veil != nullptr && veil->ActiveSelf();
}

}  // namespace engine
