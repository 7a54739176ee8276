/*
 * Builds engine objects from a layout description and can later apply a changed layout to objects
 * that already exist. Building walks the nodes from the root down, records each object in
 * LayoutParts by path and adds its components in two passes around its children. Applying walks
 * the same tree, matches children by name and updates looks and places without creating objects or
 * components. ReloadOpenScreens finds the built screens by the LayoutScreen mark that BuildLayout
 * leaves on a root.
 */
#include "ui/framework/LayoutBuilder.h"

#include <map>
#include <memory>
#include <vector>

#include "content/UIAudioTrigger.h"
#include "content/UILayoutFiles.h"
#include "engine/core/Engine.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/AspectRatioFitter.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "ui/framework/ButtonBase.h"
#include "ui/framework/FadeInAnimation.h"
#include "ui/framework/FadeOutAnimation.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/SizeColorButton.h"
#include "ui/framework/UISwitch.h"
#include "ui/framework/ValueToggle.h"

namespace {

using LayoutKind = UILayoutComponent::Kind;

// Selects the kinds left for the second pass of BuildLayoutNode. A Switch looks up its child
// parts, and a Button or a fade looks up an Image or CanvasGroup on its own object; those exist by
// then, whatever order the layout lists the components in. A new kind that reads other parts or
// components belongs here too.
bool AddedAfterChildren(LayoutKind kind) {
    switch (kind) {
        case LayoutKind::Button:
        case LayoutKind::TapArea:
        case LayoutKind::Clickable:
        case LayoutKind::Switch:
        case LayoutKind::Scrollbar:
        case LayoutKind::Dropdown:
        case LayoutKind::FadeIn:
        case LayoutKind::FadeOut:
        case LayoutKind::ValueToggle: return true;
        default: return false;
    }
}

// A part below the node, by its path from the node; the layout was checked to hold it.
template <class T>
T* LayoutPartBelow(const LayoutParts& parts, const UILayoutNode& node, const std::string& path) {
    // The root's path is empty, so its parts go by the bare path; a node at "Panel" with the part
    // "Handle" gives "Panel/Handle".
    return parts.Get<T>(node.path.empty() ? path : node.path + "/" + path);
}

// The object at a path of names below `from`, the first of each name; none when it is not there.
// A row of same-named siblings each finds its own part this way.
engine::Object* LayoutObjectBelow(engine::Object& from, std::string_view path) {
    // Takes one name per turn: "Box/Label" first looks for "Box" and keeps "Label", then looks for
    // "Label" and keeps nothing, which ends the loop. An empty path gives the starting object
    // itself. There is no stepping back: if the first "Box" has no "Label", the result is null
    // even when a second "Box" has one.
    engine::Object* at = &from;
    while (at != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        engine::Object* next = nullptr;
        for (engine::Object* child : at->Children()) {
            if (child->Name() == name) {
                next = child;
                break;
            }
        }
        at = next;
    }
    return at;
}

// Adds one component and copies its settings from the layout. Optional settings are copied just
// when the layout gives them, so the component's own defaults stay otherwise. The parts must
// already hold whatever child paths the component names, which is why BuildLayoutNode picks the
// moment of the call.
void AddLayoutComponent(engine::Object& object, const UILayoutNode& node, const UILayoutComponent& component,
                        const LayoutParts& parts) {
    switch (component.kind) {
        case LayoutKind::Canvas: {
            auto* canvas = object.AddComponent<engine::Canvas>();
            canvas->sortingOrder = component.sortingOrder;
            canvas->fillWindow = component.fillWindow;
            break;
        }
        case LayoutKind::CanvasGroup: object.AddComponent<engine::CanvasGroup>(); break;
        case LayoutKind::Image: {
            auto* image = object.AddComponent<engine::Image>();
            if (component.color) image->SetColor(*component.color);
            if (component.filled) image->SetType(engine::Image::Type::Filled);
            if (!component.sprite.empty()) image->SetSprite(component.sprite);
            if (component.fillAmount) image->SetFillAmount(*component.fillAmount);
            break;
        }
        case LayoutKind::Text: {
            auto* text = object.AddComponent<engine::Text>();
            if (component.fontSize) text->SetFontSize(*component.fontSize);
            if (component.color) text->SetColor(*component.color);
            text->SetAlignment(component.alignment);
            // A fixed text beside a key is what shows until the key's text is known.
            if (node.fixedText) {
                text->SetText(*node.fixedText);
            } else if (node.textKey) {
                text->SetText(*node.textKey);
            }
            if (node.textKey) object.AddComponent<LocalizedText>()->localizedKey = *node.textKey;
            break;
        }
        case LayoutKind::LocalizedText:
            // A Text with a key has already added this component in its own case, so a second one
            // is not put on the same object.
            if (object.GetComponent<LocalizedText>() == nullptr) object.AddComponent<LocalizedText>();
            break;
        case LayoutKind::Button: {
            auto* button = object.AddComponent<SizeColorButton>();
            if (component.sound) UIAudioTrigger::AddTo(object, *component.sound, button->OnClick());
            // These three are looked up on the button's own object. They are found because the
            // rectangle is made before any component, and images and groups are added in the first
            // pass.
            button->rootRect = object.GetComponent<engine::RectTransform>();
            button->rootImage = object.GetComponent<engine::Image>();
            button->rootCanvasGroup = object.GetComponent<engine::CanvasGroup>();
            button->selectedColor = component.pressedColor;
            if (component.pressedScale) button->targetScale = *component.pressedScale;
            // The layout has a single press duration, which serves both the way in and the way
            // back.
            if (component.pressDurationS) {
                button->animationDurationS = *component.pressDurationS;
                button->resetDurationS = *component.pressDurationS;
            }
            break;
        }
        case LayoutKind::TapArea: {
            auto* button = object.AddComponent<ButtonBase>();
            if (component.sound) UIAudioTrigger::AddTo(object, *component.sound, button->OnClick());
            break;
        }
        case LayoutKind::Clickable:
            object.AddComponent<engine::Button>();
            if (component.sound) UIAudioTrigger::AddTo(object, *component.sound);
            break;
        case LayoutKind::Switch: {
            auto* toggle = object.AddComponent<UISwitch>();
            if (component.sound) UIAudioTrigger::AddTo(object, *component.sound, toggle->onStateChanged);
            // Handle, indicator and texts are child objects, found by paths relative to this node.
            // The handle path is read twice, once for its rectangle and once for its image.
            toggle->handle = LayoutPartBelow<engine::RectTransform>(parts, node, component.handle);
            toggle->indicator = LayoutPartBelow<engine::RectTransform>(parts, node, component.indicator);
            toggle->onText = LayoutPartBelow<engine::Text>(parts, node, component.onText);
            toggle->offText = LayoutPartBelow<engine::Text>(parts, node, component.offText);
            toggle->handleImage = LayoutPartBelow<engine::Image>(parts, node, component.handle);
            toggle->onHandleColor = component.onColor;
            toggle->offHandleColor = component.offColor;
            toggle->rootCanvasGroup = object.GetComponent<engine::CanvasGroup>();
            break;
        }
        case LayoutKind::Scrollbar: {
            auto* bar = object.AddComponent<engine::Scrollbar>();
            bar->direction = component.direction;
            bar->interactable = component.interactable;
            // The bar takes its handle as a share of its length: a handle of 50 on a bar of 200
            // gives 0.25. The length is the node's width for LeftToRight and its height for other
            // directions. A zero length or handle leaves the default size and avoids a division by
            // zero.
            const float length =
                component.direction == engine::Scrollbar::Direction::LeftToRight ? node.size.x : node.size.y;
            if (component.handleLength > 0.0f && length > 0.0f) bar->SetSize(component.handleLength / length);
            break;
        }
        case LayoutKind::Dropdown: object.AddComponent<engine::Dropdown>(); break;
        case LayoutKind::Toggle: object.AddComponent<engine::Toggle>(); break;
        case LayoutKind::InputField: object.AddComponent<engine::InputField>(); break;
        case LayoutKind::FadeIn: {
            auto* fade = object.AddComponent<FadeInAnimation>();
            fade->rootCanvas = object.GetComponent<engine::CanvasGroup>();
            fade->animationDurationS = component.durationS;
            break;
        }
        case LayoutKind::FadeOut: {
            auto* fade = object.AddComponent<FadeOutAnimation>();
            fade->rootCanvas = object.GetComponent<engine::CanvasGroup>();
            fade->animationDurationS = component.durationS;
            break;
        }
        case LayoutKind::ValueToggle: {
            auto* toggle = object.AddComponent<ValueToggle>();
            if (component.sound) UIAudioTrigger::AddTo(object, *component.sound, toggle->OnValueChanged);
            // The label is searched from this object and not through the parts, because
            // LayoutParts::Node returns the first object recorded under a path, and toggles
            // sharing a path would then share one label. A label that is not found leaves the
            // pointer null.
            engine::Object* label = LayoutObjectBelow(object, component.label);
            toggle->label = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
            toggle->background = object.GetComponent<engine::Image>();
            toggle->onTextColor = component.onTextColor;
            toggle->offTextColor = component.offTextColor;
            toggle->onBackgroundColor = component.onColor;
            toggle->offBackgroundColor = component.offColor;
            break;
        }
        case LayoutKind::AspectRatioFitter: {
            auto* fitter = object.AddComponent<engine::AspectRatioFitter>();
            fitter->aspectRatio = component.aspectRatio;
            // The ratio has to be set before this call for the first fit to use the layout's
            // value.
            fitter->Fit();
            break;
        }
        case LayoutKind::Line: {
            auto* line = object.AddComponent<engine::LineRenderer>();
            line->width = component.lineWidth;
            if (component.color) line->color = *component.color;
            break;
        }
    }
}

// Builds one node and, by recursion, the nodes below it. The order matters: the object is recorded
// and given its rectangle, then come the plain components, the children, the components that
// depend on them, and the active state last.
void BuildLayoutNode(engine::Object& object, const UILayoutNode& node, LayoutParts& parts) {
    parts.Add(node.path, object);
    auto* rect = object.GetComponent<engine::RectTransform>();
    // The object may already have a rectangle, as a root handed in by the caller can, and that one
    // is reused.
    if (rect == nullptr) rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = node.anchorMin;
    rect->anchorMax = node.anchorMax;
    rect->sizeDelta = node.size;
    rect->anchoredPosition = node.offset;
    rect->raycastTarget = node.hit;
    for (const UILayoutComponent& component : node.components) {
        if (!AddedAfterChildren(component.kind)) AddLayoutComponent(object, node, component, parts);
    }
    for (const UILayoutNode& childNode : node.children) {
        engine::Object* child = object.GetEngine().CreateObject(childNode.name, &object);
        BuildLayoutNode(*child, childNode, parts);
    }
    for (const UILayoutComponent& component : node.components) {
        if (AddedAfterChildren(component.kind)) AddLayoutComponent(object, node, component, parts);
    }
    // Switching off comes last, when the object's components and children are all in place. An
    // active node is left as it is, so building does not switch on an object that the caller has
    // switched off.
    if (!node.active) object.SetActive(false);
}

// Updates an existing object and its subtree from a layout. It covers rectangles, the looks of
// images, texts, lines and buttons, and the colours of value toggles. Texts keep their words and
// images their fill amount, since those may have changed while the screen was open. Components
// that the object lacks are skipped, not added.
void ApplyLayoutNode(engine::Object& object, const UILayoutNode& node, bool root) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        // The root keeps its anchors and position, which may have been set by whoever placed the
        // screen. Children do go back to their layout offsets; a child moved by code, such as the
        // follower of ConnectionExtendElementBase, returns to its place on that element's next
        // Update.
        if (!root) {
            rect->anchorMin = node.anchorMin;
            rect->anchorMax = node.anchorMax;
            rect->anchoredPosition = node.offset;
        }
        rect->sizeDelta = node.size;
        rect->raycastTarget = node.hit;
    }
    for (const UILayoutComponent& component : node.components) {
        if (component.kind == LayoutKind::Image) {
            if (auto* image = object.GetComponent<engine::Image>()) {
                if (component.color) image->SetColor(*component.color);
                if (!component.sprite.empty()) image->SetSprite(component.sprite);
            }
        } else if (component.kind == LayoutKind::Text) {
            if (auto* text = object.GetComponent<engine::Text>()) {
                if (component.fontSize) text->SetFontSize(*component.fontSize);
                // A text's opacity is the screen's own: a switch fades its words.
                if (component.color) {
                    text->SetColor({component.color->r, component.color->g, component.color->b, text->Alpha()});
                }
                text->SetAlignment(component.alignment);
            }
        } else if (component.kind == LayoutKind::Line) {
            if (auto* line = object.GetComponent<engine::LineRenderer>()) {
                line->width = component.lineWidth;
                if (component.color) line->color = *component.color;
            }
        } else if (component.kind == LayoutKind::Button) {
            if (auto* button = object.GetComponent<SizeColorButton>()) {
                button->selectedColor = component.pressedColor;
                if (component.pressedScale) button->targetScale = *component.pressedScale;
                if (component.pressDurationS) {
                    button->animationDurationS = *component.pressDurationS;
                    button->resetDurationS = *component.pressDurationS;
                }
            }
        }
    }
    // Children first: a toggle then puts the colours of its state on its label and background
    // over the plain ones.
    std::map<std::string_view, std::size_t> seen;
    // Same-named siblings are paired by their order. With two children called "Row", the first
    // gets wanted 0 and the second wanted 1, so the second skips the first matching object and
    // takes the next. Objects with names unknown to the layout are passed over, and a layout child
    // without a matching object is ignored.
    for (const UILayoutNode& childNode : node.children) {
        const std::size_t wanted = seen[childNode.name]++;
        std::size_t index = 0;
        for (engine::Object* child : object.Children()) {
            if (child->Name() != childNode.name) continue;
            if (index++ == wanted) {
                ApplyLayoutNode(*child, childNode, false);
                break;
            }
        }
    }
    // A switch's handle sits where its state puts it, not where the layout starts it.
    if (node.Find(LayoutKind::Switch) != nullptr) {
        // This must follow the loop over the children, which has just put the handle back to its
        // layout offset.
        if (auto* toggle = object.GetComponent<UISwitch>()) toggle->MeasureAgain();
    }
    if (const UILayoutComponent* component = node.Find(LayoutKind::ValueToggle)) {
        if (auto* toggle = object.GetComponent<ValueToggle>()) {
            toggle->onTextColor = component->onTextColor;
            toggle->offTextColor = component->offTextColor;
            toggle->onBackgroundColor = component->onColor;
            toggle->offBackgroundColor = component->offColor;
            // The new colours have to be stored first, as this call puts them on the label and
            // background.
            toggle->RefreshLook();
        }
    }
}

}  // namespace

void ApplyLayout(engine::Object& root, const UILayout& layout) { ApplyLayoutNode(root, layout.root, true); }

// Applies the layout files again to the open screens and returns how many screens were updated. It
// works in three steps: collect the marked objects, apply their layouts, then tell the listeners.
int ReloadOpenScreens(engine::Engine& engine, UILayoutFiles& files) {
    // The held layouts are dropped first, so that the Layout calls below do not return the old
    // ones.
    files.Clear();
    // The screens are gathered before anything is applied, so the engine's object list is not
    // being walked while layouts change the objects.
    std::vector<std::pair<engine::Object*, const LayoutScreen*>> screens;
    for (engine::Object* object : engine.GetObjects().Objects()) {
        if (object == nullptr || object->IsDestroyed()) continue;
        if (const auto* mark = object->GetComponent<LayoutScreen>()) screens.emplace_back(object, mark);
    }
    int applied = 0;
    std::vector<LayoutReloadListener*> listeners;
    for (const auto& [screen, mark] : screens) {
        // A screen whose layout cannot be had keeps its present look, is not counted, and its
        // listeners are not called.
        if (const UILayout* layout = files.Layout(mark->layoutName)) {
            ApplyLayout(*screen, *layout);
            ++applied;
            for (const std::unique_ptr<engine::Component>& component : screen->Components()) {
                if (auto* listener = dynamic_cast<LayoutReloadListener*>(component.get()))
                    listeners.push_back(listener);
            }
        }
    }
    // Listeners run after the last screen is updated, so each one sees all screens in their new
    // state. The list holds plain pointers, so a listener must not free another component that is
    // still waiting for its call.
    for (LayoutReloadListener* listener : listeners) listener->OnLayoutReloaded(files);
    return applied;
}

engine::Object* LayoutParts::Node(std::string_view path) const {
    // A linear search in the order of recording, parents before their children. When several
    // objects share a path the first one wins, and an unknown path gives null.
    for (const auto& [objectPath, object] : objects_) {
        if (objectPath == path) return object;
    }
    return nullptr;
}

LayoutParts BuildLayout(engine::Object& root, const UILayout& layout) {
    // The mark is what lets ReloadOpenScreens find this root again. A layout without a name leaves
    // no mark and is not reloaded, and a root that already has a mark keeps its first layout name.
    if (!layout.name.empty() && root.GetComponent<LayoutScreen>() == nullptr) {
        root.AddComponent<LayoutScreen>()->layoutName = layout.name;
    }
    LayoutParts parts;
    BuildLayoutNode(root, layout.root, parts);
    return parts;
}
