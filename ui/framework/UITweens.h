/*
 * Wraps the engine's tween manager so that UI code can fade, tint, scale or slide a part in one
 * call. Most helpers hand To a getter, a setter, the end value and the duration, with the part's
 * address as the target and its object as the last argument. The lambdas hold references to the
 * part, so it has to be alive whenever the tween reads or writes it. The returned tween can still
 * be given an ease or a completion callback.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/routines/Tween.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

// Tweens of UI parts, each with the part itself as the tween's target (kill by the part).
namespace uitweens {

inline engine::Tween FadeTo(engine::CanvasGroup& group, float alpha, float duration) {
    return group.GetEngine().GetTweens().To<float>(
        &group, [&group] { return group.alpha; }, [&group](float value) { group.SetAlpha(value); }, alpha, duration,
        &group.GetObject());
}

inline engine::Tween FadeTo(engine::Text& text, float alpha, float duration) {
    return text.GetEngine().GetTweens().To<float>(
        &text, [&text] { return text.Alpha(); }, [&text](float value) { text.SetAlpha(value); }, alpha, duration,
        &text.GetObject());
}

// Has the same target as FadeTo on this text, so a kill by the text does not tell the two apart.
inline engine::Tween ColorTo(engine::Text& text, const engine::Color& color, float duration) {
    return text.GetEngine().GetTweens().To<engine::Color>(
        &text, [&text] { return text.GetColor(); }, [&text](engine::Color value) { text.SetColor(value); }, color,
        duration, &text.GetObject());
}

inline engine::Tween ColorTo(engine::Image& image, const engine::Color& color, float duration) {
    return image.GetEngine().GetTweens().To<engine::Color>(
        &image, [&image] { return image.GetColor(); }, [&image](engine::Color value) { image.SetColor(value); }, color,
        duration, &image.GetObject());
}

inline engine::Tween ScaleTo(engine::RectTransform& rect, float scale, float duration) {
    return rect.GetEngine().GetTweens().ScaleTo(rect.GetObject().GetTransform(), scale, duration);
}

inline void SetScale(engine::RectTransform& rect, float scale) {
    rect.GetObject().GetTransform().SetLocalScale({scale, scale, scale});
}

// Writes x alone, so other code may change y while the slide runs.
inline engine::Tween MoveXTo(engine::RectTransform& rect, float x, float duration) {
    return rect.GetEngine().GetTweens().To<float>(
        &rect, [&rect] { return rect.anchoredPosition.x; }, [&rect](float value) { rect.anchoredPosition.x = value; },
        x, duration, &rect.GetObject());
}

}  // namespace uitweens
