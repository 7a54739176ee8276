#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "common/NodeModeType.h"
#include "engine/core/Color.h"

namespace engine {
class SettingsAssets;
class SettingsReader;
}  // namespace engine

// How the battle looks: the sizes of the node, line and packet drawings in world units, their
// fixed colours, the mode icons, the retake flash and the star field behind the map. Read from
// the settings asset "BattleLookSettings"; a missing or damaged file leaves every value at its
// default (the asset reports it once), a wrong field is reported and takes its default.
// Colours are written "#RRGGBB" or "#RRGGBBAA".
struct BattleLookSettings {
    static constexpr std::string_view kAssetName = "BattleLookSettings";

    struct StarField {
        std::uint32_t seed = 7321u;
        // Stars per square world unit.
        float density = 0.12f;
        float halfWidth = 40.0f;
        float halfHeight = 25.0f;
        // Each star takes one of these radii and one of these colours (their alpha is the
        // star's brightness).
        std::vector<float> radii{0.035f, 0.055f, 0.085f};
        std::vector<engine::Color> colors{
            {1.0f, 1.0f, 1.0f, 0.35f}, {0.8f, 0.87f, 1.0f, 0.6f}, {1.0f, 0.95f, 0.85f, 0.9f}};
    };

    // What a drag and a selection box show: a drag line over a node its sender cannot reach,
    // the box (fill and edge) and the short note of a refused release (font size in reference
    // pixels, shown for `noteSeconds` of real time).
    struct DragFeedback {
        engine::Color refusedLineColor{1.0f, 0.3f, 0.3f, 0.9f};
        float refusedLineWidth = 0.08f;
        engine::Color boxFillColor{0.55f, 0.75f, 1.0f, 0.12f};
        engine::Color boxEdgeColor{0.7f, 0.85f, 1.0f, 0.8f};
        float boxEdgeWidth = 2.0f;
        engine::Color noteColor{1.0f, 0.55f, 0.5f, 1.0f};
        float noteFontSize = 30.0f;
        float noteSeconds = 1.5f;
    };

    float nodeRadius = 1.0f;
    // The circle a touch finds the node by, and the marker drawn around a selected node.
    float selectionRadius = 1.0f;
    float selectionRingRadius = 1.3f;
    float selectionThickness = 0.1f;
    engine::Color selectionColor{1.0f, 1.0f, 1.0f, 0.9f};
    float shieldRadius = 1.16f;
    float shieldThickness = 0.08f;
    // Text heights in world units.
    float chargeTextSize = 0.62f;
    float shieldTextSize = 0.4f;
    // No world label is drawn smaller than this, in reference pixels of the 1920x1080 screen
    // (24 is 10 window pixels at 800x450), however far the map is zoomed out.
    float minimumLabelSize = 24.0f;
    // A window narrower than this ratio (4:3, a phone held upright) shows the map as wide as one
    // of this ratio would; 16:10 and wider windows keep the map's height.
    float narrowestAspect = 1.6f;
    // The shield count sits this far below the node's centre.
    float shieldOffsetY = -1.5f;
    // A mode shows as a badge on the node's rim: a disc of this radius, its centre this far
    // right of and above the node's centre, with an outline, and the mode's icon on it.
    float modeIconSize = 0.5f;
    float modeIconOffsetY = 0.58f;
    float modeIconOffsetX = 0.0f;
    float modeBadgeRadius = 0.4f;
    float modeBadgeOutline = 0.06f;
    float packetRadius = 0.32f;
    float packetTextSize = 0.32f;
    std::string attackIconSprite = "Charge/Attack";
    float attackIconSize = 0.34f;
    float lineWidth = 0.11f;
    float specialLineWidth = 0.22f;
    engine::Color specialLineColor{1.0f, 0.86f, 0.45f, 0.45f};
    // The opacity of a line no single owner holds.
    float defaultColorAlfa = 0.35f;
    // In seconds; the flash grows from the node's size to `retakeGrowth` times it and fades.
    float retakeDuration = 0.45f;
    float retakeGrowth = 1.7f;
    // Ratios of the drawings: the shield badge to its count's height, the defend barrier to the
    // shield ring, the mode badge's radius to the smallest label height, the attack icon's lift
    // above a packet to the icon's size, and how far the mode badge's outline and the shield
    // ring go from their colour towards the theme's "BattleRimLight" (0..1).
    float shieldBadgePerText = 2.4f;
    float defendBarrierPerShieldRadius = 1.14f;
    float modeBadgePerMinimumLabel = 1.1f;
    float attackIconLift = 0.45f;
    float modeBadgeOutlineLighten = 0.55f;
    float shieldRingLighten = 0.45f;
    // A node whose body shows smaller than this many window pixels across is drawn as a plain
    // disc, its packets as plain discs too: no labels, rings or badges.
    float plainNodeBelowPixels = 13.0f;
    StarField starField;
    DragFeedback dragFeedback;
    engine::Color backgroundColor{0.02f, 0.03f, 0.07f, 1.0f};

    // The mode's icon sprite ("Modes/Defend"); empty for a value outside the enum.
    const std::string& ModeIcon(NodeModeType type) const;
    void SetModeIcon(NodeModeType type, std::string sprite);

    // The shipped look, read once.
    static const BattleLookSettings& Instance();
    // The look of these assets; the defaults when the asset is missing or damaged.
    static BattleLookSettings Load(engine::SettingsAssets& assets);
    static BattleLookSettings Read(engine::SettingsReader& reader);

private:
    static constexpr std::size_t kModeCount = std::size(kAllNodeModeTypes);
    std::array<std::string, kModeCount> modeIcons{
        "Modes/Normal", "Modes/Defend",  "Modes/Attack",       "Modes/Normal",   "Modes/Slow",
        "Modes/Speed",  "Modes/Suicide", "Modes/Reproduction", "Modes/Parasite", "Modes/SecondChance"};
};
