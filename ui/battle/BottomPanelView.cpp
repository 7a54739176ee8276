/*
 * Builds one element per usable profile, lays them out around the panel's centre and shows an
 * information box beside the element that asks for it. Initialize takes the offer from the model,
 * builds the elements and then colours them by status. Clicks go from an element to the
 * controller, while information requests come back to this view. The box is filled first and
 * placed second, because its height depends on how many effect lines are in use.
 */
#include "ui/battle/BottomPanelView.h"

#include <algorithm>

#include "common/CommonExtensions.h"
#include "content/EnumLocalizationUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "simulation/modes/NodeProfileBase.h"
#include "ui/battle/BattleHudSettings.h"
#include "ui/battle/BottomPanelController.h"
#include "ui/battle/UpgradeUIElement.h"
#include "ui/framework/DialogTextFitter.h"

// Without a model nothing is built, and the panel stays as it was set up.
void BottomPanelView::Initialize() {
    auto* model = GetModel<BottomPanelModel>();
    if (model == nullptr) return;
    BuildElements(model->GetAvailableUpgradesProfile());
    RefreshStatuses(*model);
}

void BottomPanelView::BuildElements(const std::vector<const NodeProfileBase*>& profiles) {
    engine::Engine& engine = GetEngine();
    // Must come before the elements are destroyed, because infoElement may point at one of them.
    HideInfo();
    for (UpgradeUIElement* element : spawnedUpgrades) engine.Destroy(&element->GetObject());
    spawnedUpgrades.clear();
    auto* controller = GetController<BottomPanelController>();
    const BattleHudSettings& settings = BattleHudSettings::Instance();
    for (const NodeProfileBase* profile : profiles) {
        // Skipped profiles leave no gap, since positions are worked out later from the elements
        // actually made.
        if (profile == nullptr || profile->Icon().empty() || upgradesContent == nullptr) continue;
        engine::Object* made = engine.Instantiate(upgradeElementPrefab, upgradesContent);
        auto* element = made != nullptr ? made->GetComponent<UpgradeUIElement>() : nullptr;
        // A template without the element component is of no use here, so the copy just made is
        // destroyed again.
        if (element == nullptr) {
            if (made != nullptr) engine.Destroy(made);
            continue;
        }
        // The status colours are handed over before any status is set; RefreshStatuses applies the
        // statuses later.
        element->noAvaibleStatusIconColor = noAvaibleStatusIconColor;
        element->noAvaibleStatusPriceColor = noAvaibleStatusPriceColor;
        element->currentUpgradeStatusIconColor = currentUpgradeStatusIconColor;
        element->SetInfo(*profile, settings.IconOf(profile->ModeType(), profile->Icon()));
        if (controller != nullptr) {
            element->onElementClick = [controller](UpgradeUIElement& clicked) {
                controller->OnUpgradeElementClick(clicked);
            };
        }
        element->onInfoRequest = [this](UpgradeUIElement& asking, bool shown) {
            if (shown) {
                ShowInfo(asking);
            } else if (infoElement == &asking) {
                HideInfo();
            }
        };
        spawnedUpgrades.push_back(element);
    }
    // The note and the row exclude each other: exactly one of them is switched on.
    if (emptyInfo != nullptr) emptyInfo->SetActive(spawnedUpgrades.empty());
    if (upgradesContent != nullptr) upgradesContent->SetActive(!spawnedUpgrades.empty());
    LayOut();
}

void BottomPanelView::RefreshStatuses(const BottomPanelModel& model) {
    for (UpgradeUIElement* element : spawnedUpgrades) {
        if (const NodeProfileBase* profile = element->CachedProfile())
            element->SetStatus(model.GetItemStatus(*profile));
    }
}

// A centred row (or column, top to bottom); the backdrop grows to hold it (or the note when
// it is empty).
void BottomPanelView::LayOut() {
    const float count = static_cast<float>(spawnedUpgrades.size());
    const float step = vertical ? elementSize.y + spacing : elementSize.x + spacing;
    for (std::size_t i = 0; i < spawnedUpgrades.size(); ++i) {
        auto* rect = spawnedUpgrades[i]->GetComponent<engine::RectTransform>();
        if (rect == nullptr) continue;
        // Offsets are symmetric about the centre. Three elements 116 wide with spacing 14 have a
        // step of 130 and sit at -130, 0 and 130; two sit at -65 and 65.
        const float offset = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * step;
        rect->SetSizeDelta(elementSize);
        // Reference y grows downwards, so the first element is the top one.
        rect->SetAnchoredPosition(vertical ? engine::Vector2{0.0f, offset} : engine::Vector2{offset, 0.0f});
    }
    if (background == nullptr) return;
    if (vertical) {
        // Gaps lie only between elements, hence count - 1. An empty column keeps the height of one
        // element for the note.
        const float columnHeight = count > 0.0f ? count * elementSize.y + (count - 1.0f) * spacing : elementSize.y;
        background->SetSizeDelta({elementSize.x + 2.0f * margin, columnHeight + 2.0f * margin});
        return;
    }
    // Three elements of 116 with spacing 14 make 376, and margins of 20 bring the backdrop to 416.
    // An empty row is given the width of four elements, 464 before margins, to hold the note.
    const float rowWidth = count > 0.0f ? count * elementSize.x + (count - 1.0f) * spacing : 4.0f * elementSize.x;
    background->SetSizeDelta({rowWidth + 2.0f * margin, elementSize.y + 2.0f * margin});
}

// Without a box or a profile nothing changes, so a box already open stays with its element.
void BottomPanelView::ShowInfo(const UpgradeUIElement& element) {
    const NodeProfileBase* profile = element.CachedProfile();
    if (infoBox == nullptr || profile == nullptr) return;
    infoElement = &element;
    const NodeModeType mode = profile->ModeType();
    if (infoName != nullptr) infoName->SetText(EnumLocalizationUtil::LocalizeNodeMode(mode));
    if (infoPrice != nullptr) {
        std::string price = CommonExtensions::Localize(infoPriceKey);
        const std::string amount = UpgradeUIElement::PriceText(profile->ProfileCost().ChargeCost());
        const std::size_t slot = price.find("{0}");
        // The 3 is the length of "{0}". A text without that slot gets the amount after a space, so
        // the price shows either way.
        price = slot != std::string::npos ? price.replace(slot, 3, amount) : price + " " + amount;
        infoPrice->SetText(price);
    }
    const std::vector<std::string> lines = BreakLines(EnumLocalizationUtil::DescribeNodeMode(mode), infoLineLetters);
    std::size_t used = 0;
    // Goes over every line object, not just the needed ones, so that lines left from a longer
    // description are emptied and hidden. Text beyond the last line object is not shown.
    for (std::size_t i = 0; i < infoLines.size(); ++i) {
        engine::Text* line = infoLines[i];
        if (line == nullptr) continue;
        const bool filled = i < lines.size();
        line->SetText(filled ? lines[i] : std::string());
        line->GetObject().SetActive(filled);
        used += filled ? 1 : 0;
    }
    // The 1 is the price line. With padding 20, name 44, lines of 36 and two effect lines: 40 + 44
    // + 3 * 36 = 192.
    const float height = 2.0f * infoPadding + infoNameHeight + infoLineHeight * static_cast<float>(1 + used);
    // Has to follow the loop above, because placing stacks only the lines switched on there.
    PlaceInfo(element, height);
    infoBox->GetObject().SetActive(true);
}

void BottomPanelView::HideInfo() {
    infoElement = nullptr;
    if (infoBox != nullptr) infoBox->GetObject().SetActive(false);
}

// Beside the panel, level with the element (a column at the edge) or above it (a row at the
// bottom), and never past the window's edges.
void BottomPanelView::PlaceInfo(const UpgradeUIElement& element, float height) {
    const auto* rootRect = GetComponent<engine::RectTransform>();
    const auto* elementRect = element.GetComponent<engine::RectTransform>();
    if (rootRect == nullptr || elementRect == nullptr) return;
    const engine::UIRect root = rootRect->ScreenRect();
    // Without a backdrop the element's own rectangle stands in for the panel's.
    const engine::UIRect panel = background != nullptr ? background->ScreenRect() : elementRect->ScreenRect();
    const engine::Vector2 at = elementRect->ScreenRect().Center();
    const float width = infoBox->sizeDelta.x;
    // The gap is measured from the panel's edge, not the element's. With that edge at 1000, a gap
    // of 16 and a width of 400, the centre is at 1000 - 16 - 200 = 784.
    engine::Vector2 center = vertical ? engine::Vector2{panel.xMin - infoGap - width * 0.5f, at.y}
                                      : engine::Vector2{at.x, panel.yMin - infoGap - height * 0.5f};
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. A box wider than the root is then pinned to the left edge; the same holds for the
    // top edge below.
    center.x =
        std::clamp(center.x, root.xMin + width * 0.5f, std::max(root.xMin + width * 0.5f, root.xMax - width * 0.5f));
    center.y =
        std::clamp(center.y, root.yMin + height * 0.5f, std::max(root.yMin + height * 0.5f, root.yMax - height * 0.5f));
    // Anchored at the root's top left, so the screen position has to be made relative to the
    // root's corner.
    infoBox->anchorMin = {0.0f, 0.0f};
    infoBox->anchorMax = {0.0f, 0.0f};
    infoBox->SetSizeDelta({width, height});
    infoBox->SetAnchoredPosition({center.x - root.xMin, center.y - root.yMin});
    // The texts stack from the top of the box.
    float y = -height * 0.5f + infoPadding;
    const auto stack = [&y](engine::Text* text, float lineHeight) {
        // A missing text takes no room, so the following ones move up.
        if (text == nullptr) return;
        if (auto* rect = text->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, y + lineHeight * 0.5f});
            rect->SetSizeDelta({rect->sizeDelta.x, lineHeight});
        }
        y += lineHeight;
    };
    stack(infoName, infoNameHeight);
    stack(infoPrice, infoLineHeight);
    for (engine::Text* line : infoLines) {
        if (line != nullptr && line->GetObject().ActiveSelf()) stack(line, infoLineHeight);
    }
}

// Fills lines greedily, word by word. With a limit of 7, "one two three" gives "one two" and
// "three". An empty text gives no lines.
std::vector<std::string> BottomPanelView::BreakLines(const std::string& text, std::size_t letters) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        // Repeated spaces yield empty words; skipping them leaves single spaces in the result.
        if (word.empty()) continue;
        const std::string joined = line.empty() ? word : line + " " + word;
        // The check for an empty line lets an overlong word in as the start of a line instead of
        // pushing an empty line before it.
        if (!line.empty() && DialogTextFitter::CharacterCount(joined) > letters) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
    }
    // The loop pushes a line only when the next word does not fit, so the last one is still
    // pending here.
    if (!line.empty()) lines.push_back(line);
    return lines;
}
