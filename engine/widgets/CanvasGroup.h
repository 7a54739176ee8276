#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Object;

// Opacity and input for a whole subtree. Alphas multiply down the hierarchy; a group that is
// not interactable keeps its widgets from acting on the pointer (they still block it), and one
// that does not block raycasts lets the pointer through to what lies below. A group with
// ignoreParentGroups stops the walk up the hierarchy. Disabled groups have no effect.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    void SetAlpha(float value);

    // Over the object and its ancestors.
    static float EffectiveAlpha(const Object& object);
    static bool IsInteractable(const Object& object);
    static bool BlocksRaycasts(const Object& object);
};

}  // namespace engine
