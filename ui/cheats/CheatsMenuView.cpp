/*
 * Fills the menu window with category headers and cheat rows and scrolls them as one column.
 * Initialize builds the rows and PlaceRows positions them; Scroll and a toggled category both end
 * in PlaceRows. Headers and cheat rows are siblings under content rather than nested, so position
 * and visibility are worked out here row by row. The shared scrollOffset is the distance scrolled
 * down from the top, kept between zero and the height that does not fit.
 */
#include "ui/cheats/CheatsMenuView.h"

#include <algorithm>

#include "devtools/KAPCheatsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/RectTransform.h"
#include "ui/cheats/CheatCategoryPanelElement.h"
#include "ui/cheats/CheatElementController.h"
#include "ui/cheats/CheatsMenuModel.h"
#include "ui/framework/ButtonBase.h"

void CheatsMenuView::Initialize() {
    // Clears the old rows first, so a repeated call does not double them and a missing model
    // leaves no panels.
    DestroyPanels();
    const std::vector<CheatCategory>* categories = model != nullptr ? model->GetCategories() : nullptr;
    if (categories == nullptr || content == nullptr) return;
    engine::Object& column = content->GetObject();
    for (const CheatCategory& category : *categories) {
        engine::Object* panelObject = GetEngine().Instantiate(categoryPanelTemplate, &column);
        auto* panel = panelObject != nullptr ? panelObject->GetComponent<CheatCategoryPanelElement>() : nullptr;
        if (panel == nullptr) continue;
        for (const CheatInfo& cheat : category.cheatsCollection) {
            engine::Object* elementObject = GetEngine().Instantiate(cheatElementTemplate, &column);
            auto* element = elementObject != nullptr ? elementObject->GetComponent<CheatElementController>() : nullptr;
            if (element == nullptr) continue;
            element->Initialize(cheat);
            panel->elements.push_back(element);
        }
        panel->Initialize(category);
        panel->onToggled = [this] { PlaceRows(); };
        panels.push_back(panel);
    }
    scrollOffset = 0.0f;
    PlaceRows();
}

void CheatsMenuView::AttachEvents() {
    if (attached) return;
    attached = true;
    // A positive notch count lowers the offset and so moves towards the top; the buttons move
    // three steps, 360 units.
    GetEngine().GetInput().OnMouseWheel.Subscribe(this, [this](float notches) { Scroll(-notches * kScrollStep); });
    if (scrollUpButton != nullptr) scrollUpButton->OnClick().Subscribe(this, [this] { Scroll(-kScrollStep * 3.0f); });
    if (scrollDownButton != nullptr)
        scrollDownButton->OnClick().Subscribe(this, [this] { Scroll(kScrollStep * 3.0f); });
    if (closeButton != nullptr) {
        closeButton->OnClick().Subscribe(this, [] {
            if (KAPCheatsManager* manager = KAPCheatsManager::Instance()) manager->HideGUI();
        });
    }
}

void CheatsMenuView::DettachEvents() {
    if (!attached) return;
    attached = false;
    const engine::HandlerKey key{this, nullptr};
    GetEngine().GetInput().OnMouseWheel.Unsubscribe(key);
    if (scrollUpButton != nullptr) scrollUpButton->OnClick().Unsubscribe(key);
    if (scrollDownButton != nullptr) scrollDownButton->OnClick().Unsubscribe(key);
    if (closeButton != nullptr) closeButton->OnClick().Unsubscribe(key);
}

void CheatsMenuView::Scroll(float amount) {
    const float visible = content != nullptr ? content->LocalSize().y : 0.0f;
    // With 900 units of rows and 600 visible, most is 300, so a step of 120 from 240 stops at 300.
    // Content that fits gives 0 and cannot scroll.
    const float most = std::max(0.0f, ContentHeight() - visible);
    scrollOffset = std::clamp(scrollOffset + amount, 0.0f, most);
    PlaceRows();
}

float CheatsMenuView::ContentHeight() const {
    float height = 0.0f;
    for (const CheatCategoryPanelElement* panel : panels) {
        height += CheatCategoryPanelElement::kHeaderHeight;
        if (!panel->IsOpen()) continue;
        for (const CheatElementController* element : panel->elements) height += element->Height();
    }
    return height;
}

void CheatsMenuView::PlaceRows() {
    if (content == nullptr) return;
    const float visible = content->LocalSize().y;
    // Clamped again because closing a category shortens the content and may leave the offset past
    // its end.
    scrollOffset = std::clamp(scrollOffset, 0.0f, std::max(0.0f, ContentHeight() - visible));
    float top = -scrollOffset;
    const auto place = [&](engine::Object& row, float height, bool shown) {
        // A row is shown only when it fits whole, with half a unit of slack; one cut by either
        // edge is hidden.
        const bool inside = shown && top >= -0.5f && top + height <= visible + 0.5f;
        if (auto* rect = row.GetComponent<engine::RectTransform>()) {
            // Positions count from the column's middle: with 600 visible and no scrolling, the
            // first header, 60 high, gets -300 + 0 + 30 = -270.
            rect->SetAnchoredPosition({0.0f, -visible * 0.5f + top + height * 0.5f});
        }
        row.SetActive(inside);
        // Rows of a closed category are hidden and take no space, so the next header moves up.
        if (shown) top += height;
    };
    for (CheatCategoryPanelElement* panel : panels) {
        place(panel->GetObject(), CheatCategoryPanelElement::kHeaderHeight, true);
        for (CheatElementController* element : panel->elements) {
            place(element->GetObject(), element->Height(), panel->IsOpen());
        }
    }
}

void CheatsMenuView::DestroyPanels() {
    for (CheatCategoryPanelElement* panel : panels) {
        // Cheat rows are children of the column, not of the panel, so they have to be destroyed
        // one by one.
        for (CheatElementController* element : panel->elements) GetEngine().Destroy(&element->GetObject());
        GetEngine().Destroy(&panel->GetObject());
    }
    panels.clear();
}
