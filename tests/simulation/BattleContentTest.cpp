/*
 * Checks the node and parent settings from two ends: the shipped content must load silently and
 * keep the rules the game relies on, and deliberately broken JSON must be reported while its
 * usable parts survive. The loading tests capture the log around a read and then look at both the
 * log and the resulting settings. The palette test sends each colour through a simulated kind of
 * vision into Lab space and measures the distance between pairs there.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/ParentsContentSettings.h"
#include "simulation/modes/NodeSecondChanceModeEffect.h"

namespace {

TEST(BattleContentTest, TheShippedSettingsLoadWithoutAWarning) {
    for (const char* name : {"NodeContentSettings", "ParentsContentSettings"}) {
        engine::SettingsAssets assets;
        std::optional<engine::SettingsReader> reader = assets.Reader(name);
        ASSERT_TRUE(reader) << name;
        // The capture starts after the reader exists, so the lines it holds come from reading the
        // settings.
        engine::LogCapture log;
        if (std::string_view(name) == "NodeContentSettings") {
            NodeContentSettings::Read(*reader);
        } else {
            ParentsContentSettings::Read(*reader);
        }
        EXPECT_EQ(reader->Warnings(), 0) << name;
        EXPECT_TRUE(log.Lines().empty()) << name << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
    }
}

TEST(BattleContentTest, EveryModeHasAProfileAndOnlyThePlainModesAreFree) {
    const NodeContentSettings& settings = NodeContentSettings::Instance();
    ASSERT_NE(settings.GetDefaultProfile(), nullptr);
    for (NodeModeType mode : kAllNodeModeTypes) {
        const NodeProfileBase* profile = settings.GetNodeProfileByModeType(mode);
        ASSERT_NE(profile, nullptr) << ToString(mode);
        const bool plain = mode == NodeModeType::NORMAL || mode == NodeModeType::DEFAULT;
        // Comparing with the flag tests both directions: a plain mode that costs something fails,
        // and so does a bought mode that is free.
        EXPECT_EQ(profile->ProfileCost().ChargeCost() == 0, plain) << ToString(mode);
        EXPECT_EQ(profile->Icon().empty(), plain) << ToString(mode) << ": only bought modes have buttons";
        EXPECT_FALSE(profile->VisualizationPrefab().empty()) << ToString(mode);
    }
    EXPECT_EQ(settings.GetNodeModeIndex(NodeModeType::ATTACK), 3);
    const auto& chance = static_cast<const NodeSecondChanceModeEffect&>(
        settings.GetNodeProfileByModeType(NodeModeType::SECOND_CHANCE)->ModeEffect());
    EXPECT_GT(chance.ChargeAfterRespawn(), 0);
}

// Machado, Oliveira and Fernandes (2009) matrices at full severity, on linear RGB.
struct Vision {
    const char* name;
    // Rows give the seen red, green and blue, columns the real ones. Each row adds up to about 1,
    // so greys stay grey under every kind of vision.
    float m[3][3];
};
// The identity entry puts ordinary vision through the same path and the same minimum distance as
// the other three.
constexpr Vision kVisions[] = {
    {"normal", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {"protanopia",
     {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}},
    {"deuteranopia",
     {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}},
    {"tritanopia",
     {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}},
};

// Undoes the sRGB transfer curve, because the vision matrices and the XYZ sums below work on
// linear light. A channel of 0.5 becomes about 0.214.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// CIE L*a*b* of the colour as a viewer with that vision sees it.
std::array<float, 3> Lab(const engine::Color& color, const Vision& vision) {
    const float rgb[3] = {ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
    float seen[3];
    for (int i = 0; i < 3; ++i) {
        // The matrices can leave the displayable range: pure green under protanopia gives red 1.05
        // and blue -0.05, which are clamped to 1 and 0.
        seen[i] = std::clamp(vision.m[i][0] * rgb[0] + vision.m[i][1] * rgb[1] + vision.m[i][2] * rgb[2], 0.0f, 1.0f);
    }
    // X and Z are divided by the D65 white point, and the weights of Y already add up to 1, so
    // white comes out as about 1 in all three.
    const float x = (0.4124f * seen[0] + 0.3576f * seen[1] + 0.1805f * seen[2]) / 0.95047f;
    const float y = 0.2126f * seen[0] + 0.7152f * seen[1] + 0.0722f * seen[2];
    const float z = (0.0193f * seen[0] + 0.1192f * seen[1] + 0.9505f * seen[2]) / 1.08883f;
    // The cube root is replaced by a straight line near black. The two pieces meet at 0.008856,
    // where both give about 0.207, and at 0 the line gives 16/116, which makes the lightness of
    // black 0.
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

TEST(BattleContentTest, ThePaletteStaysDistinguishableForColourBlindPlayers) {
    const auto& palette = ParentsContentSettings::Instance().ParentsColorsDefinitions();
    // Keeps the pair loop from passing on an empty or short palette; ten colours already give 45
    // pairs for each kind of vision.
    ASSERT_GE(palette.size(), 10u);
    ASSERT_NE(ParentsContentSettings::Instance().GetNeutralParentColor(), nullptr);
    ASSERT_NE(ParentsContentSettings::Instance().GetPlayerParentColor(), nullptr);
    // Sides next to each other on the map must not be confused: every pair of main colours
    // differs by a clearly visible distance (CIE76) for each kind of vision.
    constexpr float kMinimumDistance = 10.0f;
    for (const Vision& vision : kVisions) {
        for (std::size_t i = 0; i < palette.size(); ++i) {
            // Starting after i compares each pair once and never a colour with itself, whose
            // distance would be 0.
            for (std::size_t j = i + 1; j < palette.size(); ++j) {
                const auto a = Lab(palette[i].ParentColor(), vision);
                const auto b = Lab(palette[j].ParentColor(), vision);
                const float distance = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
                // An expectation rather than an assertion, so one run lists all the clashing pairs
                // with their labels and the vision they clash under.
                EXPECT_GE(distance, kMinimumDistance)
                    << vision.name << ": " << palette[i].ColorLabel() << " and " << palette[j].ColorLabel();
            }
        }
    }
}

// Each defect has its own fallback. An unknown mode or an entry that is no object is dropped,
// while a bad value or an unknown key costs only itself and its profile stays.
TEST(BattleContentTest, BadContentIsReportedAndTheRestIsRead) {
    const nlohmann::json nodes = nlohmann::json::parse(R"({
        "defaultType": "NOPE",
        "nodeModeProfiles": [
            {"modeType": "ATTACK", "profileCost": {"chargeCost": "ten"},
             "modeEffect": {"type": "NodeLaserModeEffect", "percentFactor": 50}},
            {"modeType": "SOMETHING"},
            7,
            {"modeType": "NORMAL", "colour": 3}
        ]})");
    engine::LogCapture log;
    engine::SettingsReader reader(nodes, "NodeContentSettings.json");
    NodeContentSettings settings = NodeContentSettings::Read(reader);
    // Of the four entries, ATTACK and NORMAL remain; SOMETHING and the bare 7 are gone.
    EXPECT_EQ(settings.NodeModeProfiles().size(), 2u);
    EXPECT_EQ(settings.DefaultType(), NodeModeType::NORMAL);
    // The fragments cover the source name, the offending keys and values, and a mode that has no
    // profile at all.
    for (const char* fragment : {"NodeContentSettings.json", "defaultType", "chargeCost", "NodeLaserModeEffect",
                                 "SOMETHING", "colour", "no profile for the mode SUICIDE"}) {
        EXPECT_TRUE(log.Contains(fragment)) << fragment;
    }
    EXPECT_EQ(settings.GetNodeProfileByModeType(NodeModeType::SUICIDE), nullptr) << "not available";
    // The cost "ten" is not a number, so it reads as 0, and the unknown effect type below falls
    // back to the base effect.
    EXPECT_EQ(settings.GetNodeProfileByModeType(NodeModeType::ATTACK)->ProfileCost().ChargeCost(), 0);
    EXPECT_EQ(settings.GetNodeProfileByModeType(NodeModeType::ATTACK)->ModeEffect().TypeName(),
              NodeModeEffectBase::TYPE_NAME);

    const nlohmann::json colours = nlohmann::json::parse(R"({
        "neutralParentColorLabel": "GREY", "playerParentColorLabel": "MISSING",
        "parentsColorsDefinitions": [
            {"colorLabel": "GREY", "parentColor": "#808080", "fontColor": "black"},
            {"parentColor": "#FF0000"}
        ]})");
    // Empties the capture so that the checks below see just the lines of the second read.
    log.Clear();
    engine::SettingsReader colourReader(colours, "ParentsContentSettings.json");
    ParentsContentSettings palette = ParentsContentSettings::Read(colourReader);
    // The entry without a label is dropped, which leaves GREY alone.
    ASSERT_EQ(palette.ParentsColorsDefinitions().size(), 1u);
    // The font colour "black" is refused and white takes its place, but the definition itself is
    // kept.
    EXPECT_EQ(palette.GetNeutralParentColor()->FontColor(), engine::Color::White());
    // A label that matches no definition gives null instead of some other colour.
    EXPECT_EQ(palette.GetPlayerParentColor(), nullptr);
    for (const char* fragment : {"ParentsContentSettings.json", "fontColor", "colorLabel", "MISSING"}) {
        EXPECT_TRUE(log.Contains(fragment)) << fragment;
    }
}

}  // namespace
