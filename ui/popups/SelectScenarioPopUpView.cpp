/*
 * Fills the scenario list, scrolls it and switches off the entries outside the viewport.
 * Initialize makes the entries and gives each the controller as its listener. After that
 * scrollOffset_ is the one scroll state: the wheel, the scroll bar and SetScrollOffset change it,
 * and Layout then derives the container position, the visible entries and the bar from it. Code
 * that changes the offset or the entries has to call Layout afterwards.
 */
#include "ui/popups/SelectScenarioPopUpView.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/Canvas.h"
#include "scenarios/ScenariosContentSettings.h"
#include "ui/popups/SelectScenarioPopUpController.h"

// Can run again on the same view: the old entries are destroyed and the scroll returns to the top
// before the list is filled.
void SelectScenarioPopUpView::Initialize() {
    ClearElements();
    scrollOffset_ = 0.0f;
    if (scenariosContent == nullptr) {
        engine::Debug::LogError("SelectScenarioPopUpView: there is no container for the scenario entries");
        return;
    }
    auto* listener = GetController<SelectScenarioPopUpController>();
    const std::vector<ScenarioInfo>& catalogue = ScenariosContentSettings::Instance().ScenariosCollection();
    SpawnedScenariosCollection.reserve(catalogue.size());
    for (const ScenarioInfo& scenario : catalogue) {
        engine::Object* created = GetEngine().Instantiate(scenarioElementPrefab, &scenariosContent->GetObject());
        auto* element = created != nullptr ? created->GetComponent<MainMenuScenarioElement>() : nullptr;
        if (element == nullptr) {
            // Every entry uses the same template, so one failure ends the loop. An object made
            // without the component is destroyed so that it does not stay in the container.
            engine::Debug::LogError(
                fmt::format("SelectScenarioPopUpView: the entry template \"{}\" has no MainMenuScenarioElement",
                            scenarioElementPrefab));
            if (created != nullptr) GetEngine().Destroy(created);
            break;
        }
        element->SetInfo(scenario, listener);
        SpawnedScenariosCollection.push_back(element);
    }
    Layout();
}

void SelectScenarioPopUpView::AttachEvents() {
    if (!wheelAttached_) {
        subscriptions.Add<&SelectScenarioPopUpView::OnMouseWheel>(GetEngine().GetInput().OnMouseWheel, this);
        wheelAttached_ = true;
    }
    if (scrollbar != nullptr) {
        subscriptions.Add<&SelectScenarioPopUpView::OnScrollbarChanged>(scrollbar->OnValueChanged, this);
    }
}

// The flag is reset together with the subscriptions; otherwise the next AttachEvents would skip
// the wheel.
void SelectScenarioPopUpView::DettachEvents() {
    subscriptions.Clear();
    wheelAttached_ = false;
}

void SelectScenarioPopUpView::OnDestroy() {
    DettachEvents();
    PopUpView::OnDestroy();
}

// Gaps lie only between entries, hence count - 1. Ten entries of 96 with gaps of 12 are 1068 high;
// in a viewport of 600 the offset can reach 468. A list that fits gives 0.
float SelectScenarioPopUpView::MaxScrollOffset() const {
    const engine::RectTransform* viewport = Viewport();
    if (viewport == nullptr || SpawnedScenariosCollection.empty()) return 0.0f;
    const auto count = static_cast<float>(SpawnedScenariosCollection.size());
    const float listHeight = count * elementHeight + (count - 1.0f) * elementSpacing;
    return std::max(0.0f, listHeight - viewport->LocalSize().y);
}

void SelectScenarioPopUpView::SetScrollOffset(float offset) {
    scrollOffset_ = std::clamp(offset, 0.0f, MaxScrollOffset());
    Layout();
}

void SelectScenarioPopUpView::OnMouseWheel(float notches) {
    const engine::RectTransform* viewport = Viewport();
    if (viewport == nullptr) return;
    engine::Engine& engine = GetEngine();
    // The pointer is converted from screen to reference coordinates before it is tested against
    // the viewport.
    const engine::Vector2 pointer =
        engine::Canvas::ScreenToReference(engine.GetInput().MousePosition(), engine.ScreenSize());
    if (!viewport->Contains(pointer)) return;
    // Notches away from the user bring the top of the list back.
    SetScrollOffset(scrollOffset_ - notches * kWheelStep);
}

// The bar runs opposite to the offset: with a maximum of 468, value 1 gives 0 and value 0.25 gives
// 351.
void SelectScenarioPopUpView::OnScrollbarChanged(float value) {
    scrollOffset_ = std::clamp((1.0f - value) * MaxScrollOffset(), 0.0f, MaxScrollOffset());
    Layout();
}

// Null when the container, its parent or the parent's rectangle is absent. Callers then treat the
// list as one that cannot scroll and is not clipped.
const engine::RectTransform* SelectScenarioPopUpView::Viewport() const {
    if (scenariosContent == nullptr) return nullptr;
    const engine::Object* parent = scenariosContent->GetObject().Parent();
    return parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

void SelectScenarioPopUpView::ClearElements() {
    for (MainMenuScenarioElement* element : SpawnedScenariosCollection) {
        if (element != nullptr && !element->GetObject().IsDestroyed()) GetEngine().Destroy(&element->GetObject());
    }
    SpawnedScenariosCollection.clear();
}

void SelectScenarioPopUpView::Layout() {
    if (scenariosContent == nullptr) return;
    // The container moves before the loop, because the entries' screen rectangles are compared
    // with the viewport as they stand after the scroll.
    scenariosContent->SetAnchoredPosition({0.0f, -scrollOffset_});
    const engine::RectTransform* viewport = Viewport();
    const engine::UIRect visible = viewport != nullptr ? viewport->ScreenRect() : engine::UIRect{};
    float top = 0.0f;
    for (MainMenuScenarioElement* element : SpawnedScenariosCollection) {
        auto* rect = element->GetComponent<engine::RectTransform>();
        if (rect != nullptr) {
            // Each entry spans the container's width and is placed by its middle: with the default
            // sizes the first is at 48 and the second at 108 + 48 = 156.
            rect->anchorMin = {0.0f, 0.0f};
            rect->anchorMax = {1.0f, 0.0f};
            rect->SetSizeDelta({0.0f, elementHeight});
            rect->SetAnchoredPosition({0.0f, top + elementHeight * 0.5f});
            const engine::UIRect placed = rect->ScreenRect();
            // The half unit of tolerance keeps an entry flush with the edge switched on despite
            // rounding. With no viewport every entry stays on.
            const bool inside =
                viewport == nullptr || (placed.yMin >= visible.yMin - 0.5f && placed.yMax <= visible.yMax + 0.5f);
            if (element->GetObject().ActiveSelf() != inside) element->GetObject().SetActive(inside);
        }
        top += elementHeight + elementSpacing;
    }

    const float maxOffset = MaxScrollOffset();
    if (scrollbar != nullptr) {
        scrollbar->GetObject().SetActive(maxOffset > 0.0f);
        // The share of the list in view: 600 / (600 + 468) is about 0.56.
        const float shown = viewport != nullptr && maxOffset > 0.0f
                                ? viewport->LocalSize().y / (viewport->LocalSize().y + maxOffset)
                                : 1.0f;
        scrollbar->SetSize(shown);
        // Set without notifying, since OnScrollbarChanged would call Layout again. An offset of
        // 117 out of 468 gives 0.75.
        scrollbar->SetValueWithoutNotify(maxOffset > 0.0f ? 1.0f - scrollOffset_ / maxOffset : 1.0f);
        if (scrollbarHandle != nullptr) {
            // The handle covers the share shown, from the top at value 1 to the bottom at 0.
            scrollbarHandle->anchorMin = {0.0f, (1.0f - scrollbar->Value()) * (1.0f - shown)};
            // At value 0.75 and a share of 0.56 the handle spans from about 0.11 to 0.67 of the
            // bar.
            scrollbarHandle->anchorMax = {1.0f, scrollbarHandle->anchorMin.y + shown};
            scrollbarHandle->SetSizeDelta({0.0f, 0.0f});
            scrollbarHandle->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
}
