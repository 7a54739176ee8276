#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/AudioContainerSettings.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/files/JsonFieldReader.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Text.h"

// The look every screen shares, by name: colours, font sizes and styles. A style is a set of
// defaults for the widgets of a node that names it.
struct UIThemeStyle {
    std::optional<engine::Color> color;
    std::optional<engine::Color> textColor;
    std::optional<float> fontSize;
    std::optional<engine::Color> pressedColor;
    std::optional<float> pressedScale;
};

class UITheme {
public:
    std::map<std::string, engine::Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> fontSizes;
    // Lengths and counts that screens laid out by code read by name.
    std::map<std::string, float, std::less<>> sizes;
    std::map<std::string, UIThemeStyle, std::less<>> styles;

    // Reads a theme document; every problem goes to the reader.
    static UITheme Read(engine::JsonFieldReader& reader);

    const engine::Color* FindColor(std::string_view name) const;
    const float* FindSize(std::string_view name) const;
    const UIThemeStyle* FindStyle(std::string_view name) const;
};

// One widget of a layout node with its fields, colours and sizes already taken from the theme.
struct UILayoutComponent {
    enum class Kind {
        Canvas,
        CanvasGroup,
        Image,
        Text,
        LocalizedText,
        // A button that grows and takes a colour while pressed.
        Button,
        // An invisible button: a tap anywhere on it.
        TapArea,
        // The engine's plain button, for widgets that handle their clicks themselves.
        Clickable,
        // The engine's on/off toggle.
        Toggle,
        Switch,
        Scrollbar,
        Dropdown,
        FadeIn,
        FadeOut,
        // Keeps the node at a width-to-height ratio while it covers its parent.
        AspectRatioFitter,
        // A straight line whose ends the screen's code sets, in the node's space.
        Line,
        // One of a row of choices that each stand for a number; it shows whether it is on by
        // its background's and its label's colours.
        ValueToggle,
        // A one-line text entry; the screen's code shows its text.
        InputField,
    };

    Kind kind = Kind::Image;
    // Canvas.
    int sortingOrder = 0;
    bool fillWindow = false;
    // Image (its colour), Text (the text's colour).
    std::optional<engine::Color> color;
    bool filled = false;
    std::string sprite;
    std::optional<float> fillAmount;
    // Text.
    std::optional<float> fontSize;
    engine::Text::Alignment alignment = engine::Text::Alignment::Center;
    // Button.
    engine::Color pressedColor = engine::Color::White();
    std::optional<float> pressedScale;
    // How long the press and the release take; none keeps the button's own.
    std::optional<float> pressDurationS;
    // Button, TapArea, Clickable, Switch: the sound of a click, none when empty.
    std::optional<AudioContainerSettings::AudioLabel> sound = AudioContainerSettings::AudioLabel::UI_BUTTON_CLICK;
    // FadeIn, FadeOut.
    float durationS = 0.2f;
    // Switch: its parts by path below the node, and the handle's colours.
    std::string handle;
    std::string indicator;
    std::string onText;
    std::string offText;
    engine::Color onColor = engine::Color::White();
    engine::Color offColor = engine::Color::White();
    // ValueToggle: its label by path below the node, the label's colours, and the background's
    // colours in onColor and offColor.
    std::string label;
    engine::Color onTextColor = engine::Color::White();
    engine::Color offTextColor = engine::Color::White();
    // Scrollbar.
    engine::Scrollbar::Direction direction = engine::Scrollbar::Direction::LeftToRight;
    // The handle's length in reference pixels; 0 keeps the scroll bar's own handle size.
    float handleLength = 0.0f;
    bool interactable = true;
    // AspectRatioFitter: width over height.
    float aspectRatio = 16.0f / 9.0f;
    // Line (its colour is `color`): its width in reference pixels.
    float lineWidth = 1.0f;

    static std::string_view KindName(Kind kind);
};

// A named node of a layout: its rectangle (anchors as shares of the parent, size added to the
// anchored size, offset of the centre), its text (a key of the text files, a fixed text, or
// both: the fixed text shows until the key's text is known) and its widgets, in the order
// they are added.
struct UILayoutNode {
    std::string name;
    // The names from the root's child down to this node, "Backdrop/Panel/Resume"; "" for the root.
    std::string path;
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 size{100.0f, 100.0f};
    engine::Vector2 offset{};
    // Whether the pointer can hit the node.
    bool hit = true;
    bool active = true;
    std::optional<std::string> textKey;
    std::optional<std::string> fixedText;
    std::vector<UILayoutComponent> components;
    std::vector<UILayoutNode> children;

    const UILayoutComponent* Find(UILayoutComponent::Kind kind) const;
    // The first node at `path` below this one ("" is this node), or none.
    const UILayoutNode* At(std::string_view path) const;
    // Every node at `path` below this one: siblings may share a name.
    std::vector<const UILayoutNode*> AllAt(std::string_view path) const;
};

// A part a screen's code binds by path: the node must be there with that widget (any node when
// none is named), `count` times when the code binds a row of them.
struct UILayoutBind {
    std::string path;
    std::optional<UILayoutComponent::Kind> kind;
    std::size_t count = 1;
};

struct UILayout {
    UILayoutNode root;
    // The template the layout was read for; a screen built from it is found again by this name.
    std::string name;

    // Reads a layout document against the theme; every problem goes to the reader.
    static UILayout Read(engine::JsonFieldReader& reader, const UITheme& theme);
    // Records a problem for each bind the layout does not hold.
    bool CheckBinds(std::span<const UILayoutBind> binds, engine::JsonFieldReader& reader) const;
};

// The names of the nodes along a problem's field path in a layout document, "Backdrop/Panel";
// "" when the path is at the root.
std::string UILayoutNodePathOf(const nlohmann::json& document, std::string_view fieldPath);
