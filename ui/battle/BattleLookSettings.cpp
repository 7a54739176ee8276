/*
 * Fills the battle's look from its settings asset. Reading starts from a struct that already holds
 * the defaults, and each field passes its current value as the fallback, so the defaults are
 * written only in the header. Nested objects get a reader of their own, and every reader reports
 * its unknown fields after its last read. The shared instance goes through the same loading path
 * as any other set of assets.
 */
#include "ui/battle/BattleLookSettings.h"

#include <optional>

#include <fmt/format.h>

#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"
#include "simulation/ParentsContentSettings.h"

namespace {

// Empty text returns the fallback without a warning, and so does a field that is not there. Only
// text that is present but cannot be parsed is reported.
engine::Color ReadLookColor(engine::SettingsReader& reader, std::string_view field, const engine::Color& fallback) {
    const std::string text = reader.Get<std::string>(field, "");
    if (text.empty()) return fallback;
    std::optional<engine::Color> color = ParentsContentSettings::ParseColor(text);
    if (!color) {
        engine::SettingsReader::Warn(reader.Source(), fmt::format("field \"{}\" is \"{}\", not a colour \"#RRGGBB\"; "
                                                                  "using the default",
                                                                  field, text));
        return fallback;
    }
    return *color;
}

// Sizes are positive and far below the map's extent.
constexpr float kLookMinSize = 0.001f;
constexpr float kLookMaxSize = 100.0f;

// Zero and negative numbers fall outside the range, so a size cannot be used to switch a drawing
// off. Some callers pass sizes in reference pixels, and the same limit of 100 holds for them: a
// note font size of 30 fits, 120 does not.
float ReadLookSize(engine::SettingsReader& reader, std::string_view field, float fallback) {
    return reader.Get(field, fallback, kLookMinSize, kLookMaxSize);
}

void ReadStarField(engine::SettingsReader reader, BattleLookSettings::StarField& stars) {
    stars.seed = reader.Get("seed", stars.seed);
    stars.density = reader.Get("density", stars.density, 0.0f, 10.0f);
    stars.halfWidth = ReadLookSize(reader, "halfWidth", stars.halfWidth);
    stars.halfHeight = ReadLookSize(reader, "halfHeight", stars.halfHeight);
    std::vector<float> radii = reader.Get("radii", stars.radii);
    // The list is taken whole or not at all: a single radius of 0 among three good ones discards
    // all of them, and the defaults stay. An empty list is refused too, since each star needs a
    // radius to take. A missing field yields the default radii, which pass the test, so it causes
    // no warning.
    bool radiiFit = !radii.empty();
    for (float radius : radii) radiiFit = radiiFit && radius >= kLookMinSize && radius <= kLookMaxSize;
    if (radiiFit) {
        stars.radii = std::move(radii);
    } else {
        engine::SettingsReader::Warn(reader.Source(),
                                     "field \"starField.radii\" should be a list of sizes; using the default");
    }
    // The fallback is an empty list instead of the default colours, so that an empty result below
    // means nothing usable was read.
    std::vector<std::string> colorTexts = reader.Get("colors", std::vector<std::string>{});
    std::vector<engine::Color> colors;
    for (const std::string& text : colorTexts) {
        std::optional<engine::Color> color = ParentsContentSettings::ParseColor(text);
        if (!color) {
            // One unreadable colour drops those already parsed, so the file's colours are never
            // mixed with the defaults or used in part.
            colors.clear();
            break;
        }
        colors.push_back(*color);
    }
    if (!colors.empty()) {
        stars.colors = std::move(colors);
    } else if (reader.Has("colors")) {
        engine::SettingsReader::Warn(reader.Source(),
                                     "field \"starField.colors\" should be a list of colours; using the default");
    }
    reader.ReportUnknownFields();
}

void ReadDragFeedback(engine::SettingsReader reader, BattleLookSettings::DragFeedback& drag) {
    drag.refusedLineColor = ReadLookColor(reader, "refusedLineColor", drag.refusedLineColor);
    drag.refusedLineWidth = ReadLookSize(reader, "refusedLineWidth", drag.refusedLineWidth);
    drag.boxFillColor = ReadLookColor(reader, "boxFillColor", drag.boxFillColor);
    drag.boxEdgeColor = ReadLookColor(reader, "boxEdgeColor", drag.boxEdgeColor);
    drag.boxEdgeWidth = ReadLookSize(reader, "boxEdgeWidth", drag.boxEdgeWidth);
    drag.noteColor = ReadLookColor(reader, "noteColor", drag.noteColor);
    drag.noteFontSize = ReadLookSize(reader, "noteFontSize", drag.noteFontSize);
    // The lower limit keeps a note on screen for at least a tenth of a second.
    drag.noteSeconds = reader.Get("noteSeconds", drag.noteSeconds, 0.1f, 10.0f);
    reader.ReportUnknownFields();
}

}  // namespace

// Returns a reference, so the empty result has to be a static string that outlives the call. A
// negative enum value turns into a huge index and fails the same range check as one that is too
// large.
const std::string& BattleLookSettings::ModeIcon(NodeModeType type) const {
    static const std::string none;
    const auto index = static_cast<std::size_t>(type);
    return index < modeIcons.size() ? modeIcons[index] : none;
}

// A mode outside the array is ignored without a report, which keeps the write within bounds.
void BattleLookSettings::SetModeIcon(NodeModeType type, std::string sprite) {
    const auto index = static_cast<std::size_t>(type);
    if (index < modeIcons.size()) modeIcons[index] = std::move(sprite);
}

const BattleLookSettings& BattleLookSettings::Instance() {
    // Loaded on the first call and kept until the program ends, so later edits to the file have no
    // effect on this instance. The language makes this initialisation happen once even if several
    // threads call it together.
    static const BattleLookSettings instance = Load(engine::SettingsAssets::Default());
    return instance;
}

BattleLookSettings BattleLookSettings::Load(engine::SettingsAssets& assets) {
    std::optional<engine::SettingsReader> reader = assets.Reader(kAssetName);
    return reader ? Read(*reader) : BattleLookSettings{};
}

BattleLookSettings BattleLookSettings::Read(engine::SettingsReader& reader) {
    BattleLookSettings look;
    look.nodeRadius = ReadLookSize(reader, "nodeRadius", look.nodeRadius);
    look.selectionRadius = ReadLookSize(reader, "selectionRadius", look.selectionRadius);
    look.selectionRingRadius = ReadLookSize(reader, "selectionRingRadius", look.selectionRingRadius);
    look.selectionThickness = ReadLookSize(reader, "selectionThickness", look.selectionThickness);
    look.selectionColor = ReadLookColor(reader, "selectionColor", look.selectionColor);
    look.shieldRadius = ReadLookSize(reader, "shieldRadius", look.shieldRadius);
    look.shieldThickness = ReadLookSize(reader, "shieldThickness", look.shieldThickness);
    look.chargeTextSize = ReadLookSize(reader, "chargeTextSize", look.chargeTextSize);
    look.shieldTextSize = ReadLookSize(reader, "shieldTextSize", look.shieldTextSize);
    // Given in reference pixels, hence a range of its own instead of the world-size limits. Zero
    // is allowed, which sizes read through ReadLookSize do not permit.
    look.minimumLabelSize = reader.Get("minimumLabelSize", look.minimumLabelSize, 0.0f, 200.0f);
    look.narrowestAspect = reader.Get("narrowestAspect", look.narrowestAspect, 0.0f, 10.0f);
    // Offsets may point either way, so their range is symmetrical; the default of -1.5 would be
    // refused as a size.
    look.shieldOffsetY = reader.Get("shieldOffsetY", look.shieldOffsetY, -kLookMaxSize, kLookMaxSize);
    look.modeIconSize = ReadLookSize(reader, "modeIconSize", look.modeIconSize);
    look.modeIconOffsetY = reader.Get("modeIconOffsetY", look.modeIconOffsetY, -kLookMaxSize, kLookMaxSize);
    look.modeIconOffsetX = reader.Get("modeIconOffsetX", look.modeIconOffsetX, -kLookMaxSize, kLookMaxSize);
    look.modeBadgeRadius = ReadLookSize(reader, "modeBadgeRadius", look.modeBadgeRadius);
    look.modeBadgeOutline = ReadLookSize(reader, "modeBadgeOutline", look.modeBadgeOutline);
    look.packetRadius = ReadLookSize(reader, "packetRadius", look.packetRadius);
    look.packetTextSize = ReadLookSize(reader, "packetTextSize", look.packetTextSize);
    look.attackIconSprite = reader.Get("attackIconSprite", look.attackIconSprite);
    look.attackIconSize = ReadLookSize(reader, "attackIconSize", look.attackIconSize);
    look.lineWidth = ReadLookSize(reader, "lineWidth", look.lineWidth);
    look.specialLineWidth = ReadLookSize(reader, "specialLineWidth", look.specialLineWidth);
    look.specialLineColor = ReadLookColor(reader, "specialLineColor", look.specialLineColor);
    look.defaultColorAlfa = reader.Get("defaultColorAlfa", look.defaultColorAlfa, 0.0f, 1.0f);
    look.retakeDuration = reader.Get("retakeDuration", look.retakeDuration, 0.0f, 10.0f);
    look.retakeGrowth = reader.Get("retakeGrowth", look.retakeGrowth, 0.0f, 10.0f);
    look.backgroundColor = ReadLookColor(reader, "backgroundColor", look.backgroundColor);
    // A ratio, but read with the size limits, so it cannot be zero. With the defaults, 2.4 times a
    // text height of 0.4 gives a badge of 0.96 world units.
    look.shieldBadgePerText = ReadLookSize(reader, "shieldBadgePerText", look.shieldBadgePerText);
    look.defendBarrierPerShieldRadius =
        ReadLookSize(reader, "defendBarrierPerShieldRadius", look.defendBarrierPerShieldRadius);
    look.modeBadgePerMinimumLabel = reader.Get("modeBadgePerMinimumLabel", look.modeBadgePerMinimumLabel, 0.0f, 10.0f);
    // Also a ratio, yet it may be negative, which puts the icon below instead of above. By default
    // the lift is 0.45 * 0.34 = 0.153 world units.
    look.attackIconLift = reader.Get("attackIconLift", look.attackIconLift, -10.0f, 10.0f);
    look.modeBadgeOutlineLighten = reader.Get("modeBadgeOutlineLighten", look.modeBadgeOutlineLighten, 0.0f, 1.0f);
    look.shieldRingLighten = reader.Get("shieldRingLighten", look.shieldRingLighten, 0.0f, 1.0f);
    look.plainNodeBelowPixels = reader.Get("plainNodeBelowPixels", look.plainNodeBelowPixels, 0.0f, 1000.0f);
    // The nested objects are optional: the check comes first, so an absent one is skipped and its
    // defaults stay.
    if (reader.Has("starField")) ReadStarField(reader.Object("starField"), look.starField);
    if (reader.Has("dragFeedback")) ReadDragFeedback(reader.Object("dragFeedback"), look.dragFeedback);
    if (reader.Has("modeIcons")) {
        engine::SettingsReader icons = reader.Object("modeIcons");
        for (NodeModeType type : kAllNodeModeTypes) {
            // The key is the mode's own name and the fallback is the icon already set for it, so a
            // file may list just the modes it changes. Names that match no mode are left for the
            // unknown-field report after the loop.
            look.SetModeIcon(type, icons.Get(ToString(type), look.ModeIcon(type)));
        }
        icons.ReportUnknownFields();
    }
    reader.ReportUnknownFields();
    return look;
}
