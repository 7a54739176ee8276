/*
 * Works out opacity and input for an object by walking from it to the root and combining the
 * enabled groups met. Nothing is cached, so a changed group counts at the next query.
 */
#include "engine/widgets/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

namespace {

// Calls visit(group) for each enabled group from the object upwards; visit returns false to stop.
template <class Visit>
void WalkGroups(const Object& object, Visit visit) {
    for (const Object* current = &object; current != nullptr; current = current->Parent()) {
        const auto* group = current->GetComponent<CanvasGroup>();
        // A disabled group is passed over whole, its ignoreParentGroups included.
        if (group == nullptr || !group->Enabled()) continue;
        if (!visit(*group) || group->ignoreParentGroups) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }

float CanvasGroup::EffectiveAlpha(const Object& object) {
    float result = 1.0f;
    WalkGroups(object, [&result](const CanvasGroup& group) {
        // An alpha of 0.5 inside a group of 0.5 gives 0.25.
        result *= group.alpha;
        return true;
    });
    return result;
}

bool CanvasGroup::IsInteractable(const Object& object) {
    bool result = true;
    WalkGroups(object, [&result](const CanvasGroup& group) {
        result = group.interactable;
        // Stopping at the first false keeps a group higher up from overwriting it with true.
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycasts(const Object& object) {
    bool result = true;
    WalkGroups(object, [&result](const CanvasGroup& group) {
        result = group.blocksRaycasts;
        return result;
    });
    return result;
}

}  // namespace engine
