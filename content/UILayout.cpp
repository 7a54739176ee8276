/*
 * Turns the JSON of a theme and of a screen's layout into UITheme and UILayout, reporting problems
 * through the field reader and mostly reading on after them. The theme has to be read first,
 * because nodes and components look up their style, colour and font size names in it while they
 * are read. ReadUILayoutNode goes down the tree recursively and checks references to parts below a
 * node only after its children exist. CheckBinds then compares the finished tree with the nodes a
 * screen asks for, and UILayoutNodePathOf turns the path of a JSON field into the path of the node
 * that holds it.
 */
#include "content/UILayout.h"

#include <array>
#include <limits>
#include <utility>

#include <fmt/format.h>

namespace {

using Kind = UILayoutComponent::Kind;

// Bounds the rect vectors on both sides of zero, and theme sizes, handle lengths and line widths
// from zero up.
constexpr float kUILayoutLimit = 100000.0f;

struct UILayoutKindName {
    Kind kind;
    std::string_view name;
};

// Used in both directions: reading a component turns a name into its kind, and KindName turns a
// kind back into its name for messages. A new kind needs an entry here before a layout can name
// it, and the array's size has to grow with it or the list does not compile.
constexpr std::array<UILayoutKindName, 18> kUILayoutKinds{{
    {Kind::Canvas, "Canvas"},
    {Kind::CanvasGroup, "CanvasGroup"},
    {Kind::Image, "Image"},
    {Kind::Text, "Text"},
    {Kind::LocalizedText, "LocalizedText"},
    {Kind::Button, "Button"},
    {Kind::TapArea, "TapArea"},
    {Kind::Clickable, "Clickable"},
    {Kind::Toggle, "Toggle"},
    {Kind::Switch, "Switch"},
    {Kind::Scrollbar, "Scrollbar"},
    {Kind::Dropdown, "Dropdown"},
    {Kind::FadeIn, "FadeIn"},
    {Kind::FadeOut, "FadeOut"},
    {Kind::AspectRatioFitter, "AspectRatioFitter"},
    {Kind::Line, "Line"},
    {Kind::ValueToggle, "ValueToggle"},
    {Kind::InputField, "InputField"},
}};

// Writes out only after both numbers have passed, so a missing or bad field leaves the value the
// caller had already set. Only a field that is present can cause a report.
bool ReadUILayoutVector(engine::JsonFieldReader field, engine::Vector2& out) {
    if (!field.IsPresent()) return false;
    std::vector<float> numbers;
    if (!field.ReadValue(numbers)) return false;
    if (numbers.size() != 2) return field.Problem(fmt::format("should be two numbers, found {}", numbers.size()));
    for (const float number : numbers) {
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too.
        if (!(number >= -kUILayoutLimit && number <= kUILayoutLimit)) {
            return field.Problem(fmt::format("should hold numbers from {} to {}", -kUILayoutLimit, kUILayoutLimit));
        }
    }
    out = {numbers[0], numbers[1]};
    return true;
}

// A colour of the theme by name.
std::optional<engine::Color> ReadUILayoutColor(engine::JsonFieldReader field, const UITheme& theme) {
    // A missing field gives none without a report, so the caller keeps the colour it took from the
    // style or its default. An unknown name gives none as well, but is reported.
    if (!field.IsPresent()) return std::nullopt;
    std::string name;
    if (!field.ReadValue(name)) return std::nullopt;
    const engine::Color* color = theme.FindColor(name);
    if (color == nullptr) {
        field.Problem(fmt::format("names no colour of the theme (\"{}\")", name));
        return std::nullopt;
    }
    return *color;
}

// A font size: a number, or a size of the theme by name.
std::optional<float> ReadUILayoutFontSize(engine::JsonFieldReader field, const UITheme& theme) {
    if (!field.IsPresent()) return std::nullopt;
    // A text is taken as a name and a number as the size itself. The named size is not checked
    // again, since UITheme::Read stores only sizes within the same 1 to 1000 that the number is
    // held to below.
    if (field.Value().is_string()) {
        const std::string name = field.Value().get<std::string>();
        const auto found = theme.fontSizes.find(name);
        if (found == theme.fontSizes.end()) {
            field.Problem(fmt::format("names no font size of the theme (\"{}\")", name));
            return std::nullopt;
        }
        return found->second;
    }
    float size = 0.0f;
    if (!field.ReadValue(size, 1.0f, 1000.0f)) return std::nullopt;
    return size;
}

// Matches the exact name, including its case, and leaves out as it was when nothing matches. For
// the alignments, "left" is refused with: should be one of "Left", "Center", "Right", found the
// text "left".
template <class T, std::size_t N>
bool ReadUILayoutChoice(engine::JsonFieldReader field, const std::array<std::pair<std::string_view, T>, N>& choices,
                        T& out) {
    if (!field.IsPresent()) return false;
    std::string name;
    if (!field.ReadValue(name)) return false;
    for (const auto& [choiceName, value] : choices) {
        if (choiceName == name) {
            out = value;
            return true;
        }
    }
    std::string known;
    for (const auto& choice : choices) known += fmt::format("{}\"{}\"", known.empty() ? "" : ", ", choice.first);
    return field.Problem(fmt::format("should be one of {}, found the text \"{}\"", known, name));
}

// Reads the type first, because the kind decides which other fields are looked at. Values from the
// node's style are put in before the component's own fields, so that the component's fields win.
void ReadUILayoutComponent(engine::JsonFieldReader& reader, const UITheme& theme, const UIThemeStyle* style,
                           UILayoutComponent& out) {
    std::string type;
    if (!reader.Read("type", type)) return;
    bool known = false;
    for (const UILayoutKindName& kind : kUILayoutKinds) {
        if (kind.name == type) {
            out.kind = kind.kind;
            known = true;
        }
    }
    if (!known) {
        reader.Field("type").Problem(fmt::format("names no kind of widget (\"{}\")", type));
        return;
    }
    // There is no default case, so a compiler that warns about unhandled enum values points here
    // when a kind is added.
    switch (out.kind) {
        case Kind::Canvas:
            reader.ReadOptional("sortingOrder", out.sortingOrder, -1000, 1000);
            reader.ReadOptional("fillWindow", out.fillWindow);
            break;
        case Kind::Image:
            // The colour is replaced even when there is no style or the style has no colour; it is
            // then none unless the component names one itself.
            out.color = style != nullptr ? style->color : std::nullopt;
            if (auto color = ReadUILayoutColor(reader.Field("color"), theme)) out.color = color;
            reader.ReadOptional("filled", out.filled);
            reader.ReadOptional("sprite", out.sprite);
            // The amount goes through a local, so out.fillAmount changes only when the field held
            // a number from 0 to 1.
            if (float amount = 0.0f; reader.ReadOptional("fillAmount", amount, 0.0f, 1.0f)) out.fillAmount = amount;
            break;
        case Kind::Text: {
            // A style sets both values, even one it leaves empty, while without a style the
            // component's defaults stand.
            if (style != nullptr) {
                out.color = style->textColor;
                out.fontSize = style->fontSize;
            }
            if (auto color = ReadUILayoutColor(reader.Field("color"), theme)) out.color = color;
            if (auto size = ReadUILayoutFontSize(reader.Field("fontSize"), theme)) out.fontSize = size;
            static constexpr std::array<std::pair<std::string_view, engine::Text::Alignment>, 3> kAlignments{{
                {"Left", engine::Text::Alignment::Left},
                {"Center", engine::Text::Alignment::Center},
                {"Right", engine::Text::Alignment::Right},
            }};
            ReadUILayoutChoice(reader.Field("align"), kAlignments, out.alignment);
            break;
        }
        case Kind::Button:
            // Unlike for a text, only the values the style really has replace the defaults. With a
            // pressedScale of 0.9 in the style and 0.95 in the component, the result is 0.95;
            // without the component's field it is 0.9.
            if (style != nullptr) {
                if (style->pressedColor) out.pressedColor = *style->pressedColor;
                if (style->pressedScale) out.pressedScale = *style->pressedScale;
            }
            if (auto color = ReadUILayoutColor(reader.Field("pressedColor"), theme)) out.pressedColor = *color;
            if (float scale = 1.0f; reader.ReadOptional("pressedScale", scale, 0.1f, 10.0f)) out.pressedScale = scale;
            if (float duration = 0.0f; reader.ReadOptional("durationS", duration, 0.0f, 60.0f)) {
                out.pressDurationS = duration;
            }
            break;
        case Kind::FadeIn:
        case Kind::FadeOut: reader.ReadOptional("durationS", out.durationS, 0.0f, 60.0f); break;
        case Kind::Switch:
            // These are paths relative to the switch's own node. They can't be checked here,
            // because the node's children are read after its components; ReadUILayoutNode does it
            // at its end, as it does for the label of a ValueToggle.
            reader.Read("handle", out.handle);
            reader.Read("indicator", out.indicator);
            reader.Read("onText", out.onText);
            reader.Read("offText", out.offText);
            if (auto color = ReadUILayoutColor(reader.Field("onColor"), theme)) out.onColor = *color;
            if (auto color = ReadUILayoutColor(reader.Field("offColor"), theme)) out.offColor = *color;
            break;
        case Kind::ValueToggle:
            reader.Read("label", out.label);
            if (auto color = ReadUILayoutColor(reader.Field("onColor"), theme)) out.onColor = *color;
            if (auto color = ReadUILayoutColor(reader.Field("offColor"), theme)) out.offColor = *color;
            if (auto color = ReadUILayoutColor(reader.Field("onTextColor"), theme)) out.onTextColor = *color;
            if (auto color = ReadUILayoutColor(reader.Field("offTextColor"), theme)) out.offTextColor = *color;
            break;
        case Kind::Scrollbar: {
            static constexpr std::array<std::pair<std::string_view, engine::Scrollbar::Direction>, 2> kDirections{{
                {"LeftToRight", engine::Scrollbar::Direction::LeftToRight},
                {"BottomToTop", engine::Scrollbar::Direction::BottomToTop},
            }};
            ReadUILayoutChoice(reader.Field("direction"), kDirections, out.direction);
            reader.ReadOptional("handleLength", out.handleLength, 0.0f, kUILayoutLimit);
            reader.ReadOptional("interactable", out.interactable);
            break;
        }
        case Kind::AspectRatioFitter: reader.ReadOptional("aspectRatio", out.aspectRatio, 0.01f, 100.0f); break;
        case Kind::Line:
            out.color = style != nullptr ? style->color : std::nullopt;
            if (auto color = ReadUILayoutColor(reader.Field("color"), theme)) out.color = color;
            reader.ReadOptional("width", out.lineWidth, 0.0f, kUILayoutLimit);
            break;
        case Kind::CanvasGroup:
        case Kind::LocalizedText:
        case Kind::TapArea:
        case Kind::Clickable:
        case Kind::Toggle:
        case Kind::InputField:
        case Kind::Dropdown: break;
    }
    // Only these kinds read a "sound" field. When it is absent or names no known sound, the
    // component keeps its default sound; "None" is the one way to clear it.
    if (out.kind == Kind::Button || out.kind == Kind::TapArea || out.kind == Kind::Clickable ||
        out.kind == Kind::Switch || out.kind == Kind::ValueToggle) {
        if (std::string sound; reader.ReadOptional("sound", sound)) {
            if (sound == "None") {
                out.sound.reset();
            } else if (auto label = AudioContainerSettings::AudioLabelFromName(sound)) {
                out.sound = label;
            } else {
                reader.Field("sound").Problem(fmt::format("names no sound (\"{}\"); \"None\" is silent", sound));
            }
        }
    }
    // No list of names is passed, so this has to come after the reads for the kind.
    reader.ReportUnknownFields();
}

bool HasUILayoutKind(const UILayoutNode& node, Kind kind) { return node.Find(kind) != nullptr; }

// Fills one node and, by recursion, those below it. Most problems are reported without stopping,
// so out can be partly filled and the caller has to go by the reader's reports. The root keeps an
// empty path, so paths start at its children: "Title" inside "Panel" gets the path "Panel/Title".
void ReadUILayoutNode(engine::JsonFieldReader& reader, const UITheme& theme, const std::string& parentPath, bool isRoot,
                      UILayoutNode& out) {
    if (!reader.ExpectObject()) return;
    reader.Read("name", out.name);
    if (!isRoot) {
        // The slash separates the steps of a path, so a node with one in its name could not be
        // found by UILayoutNodesAt. The root is exempt because its name is not part of any path.
        if (out.name.empty() || out.name.find('/') != std::string::npos) {
            reader.Field("name").Problem("should be a name without \"/\"");
        }
        out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    }

    // Looked up before the components, which take their first values from it. An unknown style is
    // reported and then treated like no style.
    const UIThemeStyle* style = nullptr;
    std::string styleName;
    if (reader.ReadOptional("style", styleName)) {
        style = theme.FindStyle(styleName);
        if (style == nullptr)
            reader.Field("style").Problem(fmt::format("names no style of the theme (\"{}\")", styleName));
    }

    if (engine::JsonFieldReader rect = reader.Object("rect"); rect.IsPresent()) {
        bool stretch = false;
        // The stretch comes first, so the fields after it can still change single values: with
        // "stretch" true and a "size" of [10, 20], the anchors stay at 0 and 1 and only the size
        // differs. The offset is not touched by it.
        if (rect.ReadOptional("stretch", stretch) && stretch) {
            out.anchorMin = {0.0f, 0.0f};
            out.anchorMax = {1.0f, 1.0f};
            out.size = {};
        }
        ReadUILayoutVector(rect.Field("anchorMin"), out.anchorMin);
        ReadUILayoutVector(rect.Field("anchorMax"), out.anchorMax);
        ReadUILayoutVector(rect.Field("size"), out.size);
        ReadUILayoutVector(rect.Field("offset"), out.offset);
        rect.ReadOptional("hit", out.hit);
        rect.ReportUnknownFields();
    }
    reader.ReadOptional("active", out.active);
    std::string text;
    if (reader.ReadOptional("text", text)) out.textKey = text;
    if (reader.ReadOptional("fixedText", text)) out.fixedText = text;

    reader.List("components").ForEachObject([&](engine::JsonFieldReader& element, std::size_t) {
        UILayoutComponent component;
        ReadUILayoutComponent(element, theme, style, component);
        // Keeps the first component of a kind and reports a later one. Find returns a single
        // component per kind, so a second could not be reached through it.
        for (const UILayoutComponent& other : out.components) {
            if (other.kind == component.kind) {
                return element.Problem(
                    fmt::format("is a second {} of the node", UILayoutComponent::KindName(component.kind)));
            }
        }
        out.components.push_back(std::move(component));
        return true;
    });
    // This check and those after it wait until the component list is complete, so the order of the
    // components in the JSON does not matter.
    if ((out.textKey || out.fixedText) && !HasUILayoutKind(out, Kind::Text)) {
        reader.Field(out.textKey ? "text" : "fixedText").Problem("needs a Text among the node's components");
    }
    const bool needsGroup =
        HasUILayoutKind(out, Kind::FadeIn) || HasUILayoutKind(out, Kind::FadeOut) || HasUILayoutKind(out, Kind::Switch);
    if (needsGroup && !HasUILayoutKind(out, Kind::CanvasGroup)) {
        reader.Field("components").Problem("needs a CanvasGroup for its fades or its switch");
    }
    if (HasUILayoutKind(out, Kind::Button) && !HasUILayoutKind(out, Kind::Image)) {
        reader.Field("components").Problem("needs an Image for its button");
    }
    if (HasUILayoutKind(out, Kind::LocalizedText) && !HasUILayoutKind(out, Kind::Text)) {
        reader.Field("components").Problem("needs a Text for its localized text");
    }

    // The child's path is built from out.path, which therefore has to be set by now. Adding a
    // child may move its siblings in memory, so pointers into the children are taken only after
    // this loop.
    reader.List("children").ForEachObject([&](engine::JsonFieldReader& element, std::size_t) {
        UILayoutNode child;
        ReadUILayoutNode(element, theme, out.path, false, child);
        out.children.push_back(std::move(child));
        return true;
    });

    // The switch's parts are found below it once its children are read.
    if (const UILayoutComponent* toggle = out.Find(Kind::Switch)) {
        // Kind::Canvas stands here for "any node will do": the indicator has to exist but needs no
        // particular component, while the other parts must carry the kind given.
        const auto needPart = [&](const std::string& path, Kind kind, const char* field) {
            // An empty path has to be caught first, because At would answer it with this node
            // itself.
            const UILayoutNode* part = path.empty() ? nullptr : out.At(path);
            if (part == nullptr || (kind != Kind::Canvas && !HasUILayoutKind(*part, kind))) {
                reader.Field("components")
                    .Problem(fmt::format(
                        "has a Switch whose {} \"{}\" is no node below it{}", field, path,
                        kind == Kind::Canvas ? "" : fmt::format(" with a {}", UILayoutComponent::KindName(kind))));
            }
        };
        needPart(toggle->handle, Kind::Image, "handle");
        needPart(toggle->indicator, Kind::Canvas, "indicator");
        needPart(toggle->onText, Kind::Text, "onText");
        needPart(toggle->offText, Kind::Text, "offText");
    }
    if (const UILayoutComponent* toggle = out.Find(Kind::ValueToggle)) {
        const UILayoutNode* part = toggle->label.empty() ? nullptr : out.At(toggle->label);
        if (part == nullptr || !HasUILayoutKind(*part, Kind::Text)) {
            reader.Field("components")
                .Problem(
                    fmt::format("has a ValueToggle whose label \"{}\" is no node below it with a Text", toggle->label));
        }
        if (!HasUILayoutKind(out, Kind::Image))
            reader.Field("components").Problem("needs an Image for its ValueToggle");
    }
    reader.ReportUnknownFields();
}

// Goes down one level of the tree per step and keeps the nodes whose name matches. For "Rows/Row"
// it starts with from, goes on to its child "Rows", and ends with the children of that node named
// "Row", three pointers if there are three. An empty path gives from itself, and a step without a
// match gives an empty list. The pointers lead into from's tree and are good only while that tree
// is neither changed nor destroyed.
std::vector<const UILayoutNode*> UILayoutNodesAt(const UILayoutNode& from, std::string_view path) {
    std::vector<const UILayoutNode*> level{&from};
    while (!path.empty()) {
        // "A/B/C" splits into the name "A" and the rest "B/C". Without a slash, substr takes the
        // whole text as the name and the rest becomes empty, which makes this the last step.
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        std::vector<const UILayoutNode*> next;
        for (const UILayoutNode* node : level) {
            for (const UILayoutNode& child : node->children) {
                if (child.name == name) next.push_back(&child);
            }
        }
        // A path names the first node at each step but the last, where siblings may share a name.
        if (!path.empty() && next.size() > 1) next.resize(1);
        level = std::move(next);
        if (level.empty()) break;
    }
    return level;
}

}  // namespace

// The colours and font sizes have to be read before the styles, which refer to them by name. A bad
// entry is reported and left out while the others are kept, so a style or component that names it
// is reported as well.
UITheme UITheme::Read(engine::JsonFieldReader& reader) {
    UITheme theme;
    if (!reader.ExpectObject()) return theme;
    engine::JsonFieldReader colors = reader.Object("colors", engine::JsonFieldReader::Required);
    if (colors.IsPresent()) {
        for (const auto& [name, value] : colors.Value().items()) {
            engine::JsonFieldReader field = colors.Entry(name);
            std::vector<float> channels;
            if (!field.ReadValue(channels)) continue;
            if (channels.size() != 4) {
                field.Problem(
                    fmt::format("should be four numbers (red, green, blue, opacity), found {}", channels.size()));
                continue;
            }
            bool inRange = true;
            // One channel out of range drops the whole colour: [0.2, 0.4, 1.5, 1] stores nothing
            // under its name.
            for (const float channel : channels) inRange = inRange && channel >= 0.0f && channel <= 1.0f;
            if (!inRange) {
                field.Problem("should hold numbers from 0 to 1");
                continue;
            }
            theme.colors[name] = engine::Color{channels[0], channels[1], channels[2], channels[3]};
        }
    }
    engine::JsonFieldReader sizes = reader.Object("fontSizes", engine::JsonFieldReader::Required);
    if (sizes.IsPresent()) {
        for (const auto& [name, value] : sizes.Value().items()) {
            float size = 0.0f;
            if (sizes.Entry(name).ReadValue(size, 1.0f, 1000.0f)) theme.fontSizes[name] = size;
        }
    }
    // This section is not marked as required, and its sizes may be 0, which a font size may not.
    // They are reached through FindSize; the rect fields of a layout take numbers, not these
    // names.
    if (engine::JsonFieldReader lengths = reader.Object("sizes"); lengths.IsPresent()) {
        for (const auto& [name, value] : lengths.Value().items()) {
            float size = 0.0f;
            if (lengths.Entry(name).ReadValue(size, 0.0f, kUILayoutLimit)) theme.sizes[name] = size;
        }
    }
    engine::JsonFieldReader styles = reader.Object("styles", engine::JsonFieldReader::Required);
    if (styles.IsPresent()) {
        for (const auto& [name, value] : styles.Value().items()) {
            engine::JsonFieldReader field = styles.Object(name, engine::JsonFieldReader::Required);
            if (!field.IsPresent()) continue;
            UIThemeStyle style;
            // A value that is missing or names nothing stays none, and the style is stored all the
            // same. Nodes that use it still find it and get the values that were good.
            style.color = ReadUILayoutColor(field.Field("color"), theme);
            style.textColor = ReadUILayoutColor(field.Field("textColor"), theme);
            style.fontSize = ReadUILayoutFontSize(field.Field("fontSize"), theme);
            style.pressedColor = ReadUILayoutColor(field.Field("pressedColor"), theme);
            float scale = 1.0f;
            if (field.ReadOptional("pressedScale", scale, 0.1f, 10.0f)) style.pressedScale = scale;
            field.ReportUnknownFields();
            theme.styles[name] = style;
        }
    }
    reader.ReportUnknownFields();
    return theme;
}

// Null when the name is unknown. The pointer leads into the theme, as it does from FindSize and
// FindStyle, so it must not outlive the theme or the entry.
const engine::Color* UITheme::FindColor(std::string_view name) const {
    const auto found = colors.find(name);
    return found == colors.end() ? nullptr : &found->second;
}

const float* UITheme::FindSize(std::string_view name) const {
    const auto found = sizes.find(name);
    return found == sizes.end() ? nullptr : &found->second;
}

// ReadUILayoutNode holds the result only while it reads, and components copy the values out of it,
// so a finished layout does not point back into the theme.
const UIThemeStyle* UITheme::FindStyle(std::string_view name) const {
    const auto found = styles.find(name);
    return found == styles.end() ? nullptr : &found->second;
}

// The view is of a string literal and stays valid for the whole run. A kind missing from the table
// reads as "widget".
std::string_view UILayoutComponent::KindName(Kind kind) {
    for (const UILayoutKindName& entry : kUILayoutKinds) {
        if (entry.kind == kind) return entry.name;
    }
    return "widget";
}

// Returns the first match or null; reading keeps at most one component of a kind. The pointer is
// no longer valid once the node's components change.
const UILayoutComponent* UILayoutNode::Find(UILayoutComponent::Kind kind) const {
    for (const UILayoutComponent& component : components) {
        if (component.kind == kind) return &component;
    }
    return nullptr;
}

// When siblings share the name of the last step, this gives the first in the order of the
// children; null when there is no match.
const UILayoutNode* UILayoutNode::At(std::string_view path) const {
    const std::vector<const UILayoutNode*> nodes = UILayoutNodesAt(*this, path);
    return nodes.empty() ? nullptr : nodes.front();
}

// Keeps the siblings that share the last name, which CheckBinds needs in order to count repeated
// nodes such as the rows of a list.
std::vector<const UILayoutNode*> UILayoutNode::AllAt(std::string_view path) const {
    return UILayoutNodesAt(*this, path);
}

// Without a JSON object or a root the layout comes back with its defaults, so success shows in the
// reader's reports and not in the result. The theme is needed only during the call.
UILayout UILayout::Read(engine::JsonFieldReader& reader, const UITheme& theme) {
    UILayout layout;
    if (!reader.ExpectObject()) return layout;
    engine::JsonFieldReader root = reader.Object("root", engine::JsonFieldReader::Required);
    if (root.IsPresent()) ReadUILayoutNode(root, theme, "", true, layout.root);
    reader.ReportUnknownFields();
    return layout;
}

// Goes through the whole list even after a failure, so one run reports every bind that does not
// fit.
bool UILayout::CheckBinds(std::span<const UILayoutBind> binds, engine::JsonFieldReader& reader) const {
    bool all = true;
    for (const UILayoutBind& bind : binds) {
        const std::vector<const UILayoutNode*> nodes = root.AllAt(bind.path);
        std::size_t withKind = 0;
        // A bind without a kind counts each node found at its path.
        for (const UILayoutNode* node : nodes) withKind += !bind.kind || HasUILayoutKind(*node, *bind.kind) ? 1 : 0;
        // Both numbers must equal the count, so each node at the path has to have the kind. For a
        // count of 3 with a Button, three nodes of which two have one fail with 2 against 3, and
        // four nodes of which three have one fail because there are four.
        if (withKind == bind.count && nodes.size() == bind.count) continue;
        all = false;
        const std::string what =
            bind.kind ? fmt::format(" with a {}", UILayoutComponent::KindName(*bind.kind)) : std::string();
        if (bind.count == 1) {
            reader.Problem(fmt::format("has no node \"{}\"{}, which the screen needs", bind.path, what));
        } else {
            reader.Problem(
                fmt::format("has {} nodes \"{}\"{}; the screen needs {}", withKind, bind.path, what, bind.count));
        }
    }
    return all;
}

// Follows the field path through the raw JSON and collects the names of the nodes it passes. If
// the two children in the path below are named "Panel" and "Title", the result is "Panel/Title";
// the steps "components[1]" and "color" add nothing. A field of the root itself gives an empty
// path, and a step the document does not have ends the walk with the path so far.
std::string UILayoutNodePathOf(const nlohmann::json& document, std::string_view fieldPath) {
    // The field path reads "root.children[2].children[0].components[1].color".
    const nlohmann::json* value = &document;
    std::string nodePath;
    bool atNode = false;
    while (!fieldPath.empty() && value != nullptr) {
        const std::size_t dot = fieldPath.find('.');
        std::string_view step = fieldPath.substr(0, dot);
        fieldPath = dot == std::string_view::npos ? std::string_view{} : fieldPath.substr(dot + 1);
        std::optional<std::size_t> index;
        if (const std::size_t bracket = step.find('['); bracket != std::string_view::npos) {
            std::size_t number = 0;
            // Builds the index digit by digit up to the closing bracket: "children[12]" gives 1,
            // then 1 * 10 + 2 = 12, and step is cut to "children".
            for (const char c : step.substr(bracket + 1)) {
                if (c < '0' || c > '9') break;
                number = number * 10 + static_cast<std::size_t>(c - '0');
            }
            index = number;
            step = step.substr(0, bracket);
        }
        // Worked out before value moves on, since it asks whether value is still the document.
        // "children" counts only directly under a node and with an index, so a field of that name
        // elsewhere adds no part to the path.
        const bool nodeStep = (value == &document && step == "root") || (atNode && step == "children" && index);
        if (!value->is_object()) break;
        const auto found = value->find(std::string(step));
        if (found == value->end()) break;
        value = &*found;
        if (index) {
            // An index beyond the array ends the walk before a part is added for it.
            if (!value->is_array() || *index >= value->size()) break;
            value = &(*value)[*index];
        }
        atNode = nodeStep;
        if (nodeStep && step == "children") {
            const auto name = value->is_object() ? value->find("name") : value->end();
            // A node whose name is missing or not a text still gets a part, "?", so the path keeps
            // its depth: "Panel/?/Title".
            const std::string part = name != value->end() && name->is_string() ? name->get<std::string>() : "?";
            nodePath = nodePath.empty() ? part : nodePath + "/" + part;
        }
    }
    return nodePath;
}
