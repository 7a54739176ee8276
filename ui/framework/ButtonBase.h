#pragma once

#include "engine/core/Event.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/HoverVeil.h"
#include "engine/widgets/IPointerHandler.h"
#include "ui/framework/UIComponentBase.h"

// The base of the game's animated buttons. A primary press shows the pressed look, a release
// over the button fires onClick, sliding off cancels; a button that is not interactable only
// resets and is drawn dimmed through its opacity group. Under the mouse (not a finger) an
// interactable button wears a light veil of its own shape.
class ButtonBase : public UIComponentBase, public engine::IPointerHandler {
public:
    static constexpr float kDisabledAlpha = 0.65f;

    bool isInteractable = true;
    engine::CanvasGroup* rootCanvasGroup = nullptr;
    float inDurationS = 0.1f;
    float outDurationS = 0.1f;
    engine::Event<> onClick;

    bool IsInteractable() const { return isInteractable; }
    engine::CanvasGroup* RootCanvasGroup() const { return rootCanvasGroup; }
    float InDurationS() const { return inDurationS; }
    float OutDurationS() const { return outDurationS; }
    engine::Event<>& OnClick() { return onClick; }
    bool IsAnimated() const { return isAnimated_; }
    bool IsClicked() const { return isClicked_; }
    bool IsSelected() const { return isSelected_; }

    void SetInteractable(bool interactable);
    bool IsHoverShown() const { return hoverVeil_.IsShown(); }
    // The keyboard's press: the action a click fires, when the button is on screen and
    // interactable (its own flag and the groups above it). Returns whether it fired.
    bool Press();

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void OnPointerClick(const engine::PointerEventData& data) override;
    virtual void OnMove(const engine::PointerEventData& data);
    virtual void OnClickHandler() {}
    virtual void RefreshInteractable();
    virtual void KillAllAnimations(bool complete);
    virtual void OnSelected();
    virtual void OnDeselected();
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    virtual void ResetButton();
    virtual void OnActionExecute(const engine::PointerEventData& pointer);

    void OnPointerMove(const engine::PointerEventData& data) final { OnMove(data); }

protected:
    bool isAnimated_ = false;
    bool isClicked_ = false;
    bool isSelected_ = false;

private:
    engine::HoverVeil hoverVeil_;
};
