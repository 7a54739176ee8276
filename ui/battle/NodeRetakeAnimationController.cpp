/*
 * Plays a growing, fading flash in a given colour. ShowRetake shows the object and starts a tween
 * from 0 to 1, each step goes through ApplyFlash, which sets size and opacity together, and the
 * tween's end hides the object.
 */
#include "ui/battle/NodeRetakeAnimationController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routines/TweenManager.h"
#include "engine/widgets/Image.h"

void NodeRetakeAnimationController::Awake() { renderer = GetComponent<engine::Image>(); }

void NodeRetakeAnimationController::ShowRetake(const engine::Color& targetColor) {
    // A flash that starts hidden has had no Awake yet.
    if (renderer == nullptr) renderer = GetComponent<engine::Image>();
    // Without a picture the object is not even shown.
    if (renderer == nullptr) return;
    renderer->SetColor(targetColor);
    // ApplyFlash overwrites the picture's alpha, so the colour's own alpha is kept as the value to
    // fade from.
    flashAlpha = targetColor.a;
    GetObject().SetActive(true);
    // A second capture during the flash starts it again.
    flashTween.Kill();
    // The tween reads its start from flashProgress, which is 1 after a finished flash, so it must
    // be back at 0 first.
    ApplyFlash(0.0f);
    // Written as a negation so that a NaN duration is caught along with zero and negative ones.
    if (!(duration > 0.0f)) {
        DisableObject();
        return;
    }
    flashTween = GetEngine()
                     .GetTweens()
                     .To<float>(
                         this, [this] { return flashProgress; }, [this](float progress) { ApplyFlash(progress); }, 1.0f,
                         duration, &GetObject())
                     .SetEase(engine::Ease::OutQuad)
                     .OnComplete([this] { DisableObject(); });
}

bool NodeRetakeAnimationController::IsPlaying() const { return flashTween.IsActive(); }

void NodeRetakeAnimationController::DisableObject() { GetObject().SetActive(false); }

void NodeRetakeAnimationController::ApplyFlash(float progress) {
    flashProgress = progress;
    // With the default sizes, progress 0.5 gives 2 * (1 + 0.7 * 0.5) = 2.7 at half opacity, and
    // progress 1 gives 3.4, fully faded.
    const float size = startSize * (1.0f + (growth - 1.0f) * progress);
    GetTransform().SetLocalScale({size, size, 1.0f});
    if (renderer != nullptr) renderer->SetAlpha(flashAlpha * (1.0f - progress));
}
