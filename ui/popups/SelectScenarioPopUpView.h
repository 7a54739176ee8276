#pragma once

#include <string>
#include <vector>

#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "ui/framework/ButtonBase.h"
#include "ui/popups/MainMenuScenarioElement.h"
#include "ui/popups/PopUpView.h"

// The scenario list: one entry per catalogue scenario, stacked from the top of
// scenariosContent. A list taller than its viewport scrolls with the mouse wheel while the
// pointer is over the viewport, and with the scroll bar. Entries that do not lie wholly inside
// the viewport are switched off, so nothing is drawn or tapped outside it.
class SelectScenarioPopUpView : public PopUpView {
public:
    static constexpr float kWheelStep = 120.0f;

    // Container of the entries; its parent's rectangle is the viewport.
    engine::RectTransform* scenariosContent = nullptr;
    std::string scenarioElementPrefab;
    std::vector<MainMenuScenarioElement*> SpawnedScenariosCollection;
    // Vertical bar: value 1 shows the top of the list.
    engine::Scrollbar* scrollbar = nullptr;
    engine::RectTransform* scrollbarHandle = nullptr;
    // Closes the list without a choice.
    ButtonBase* closeButton = nullptr;
    float elementHeight = 96.0f;
    float elementSpacing = 12.0f;

    void Initialize() override;
    void AttachEvents() override;
    void DettachEvents() override;

    // Reference pixels the list is moved up by, 0 at the top.
    float ScrollOffset() const { return scrollOffset_; }
    float MaxScrollOffset() const;
    void SetScrollOffset(float offset);
    void OnMouseWheel(float notches);

protected:
    void OnDestroy() override;

private:
    void ClearElements();
    void Layout();
    void OnScrollbarChanged(float value);
    const engine::RectTransform* Viewport() const;

    float scrollOffset_ = 0.0f;
    bool wheelAttached_ = false;
};
