#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/files/SettingsAssets.h"
#include "simulation/ParentsContentSettings.h"
#include "support/SourceTree.h"

namespace {

namespace fs = std::filesystem;

// The sides' colours must stay apart for players with the common colour-vision deficiencies.
// Each deficiency is simulated at full severity with the matrices of Machado, Oliveira and
// Fernandes (2009), applied to linear RGB; the distance is CIE76 delta E in CIE Lab (D65).
// A delta E of about 2.3 is just noticeable; 25 keeps two small nodes apart at a glance. The
// shipped palette's closest pair (the neutral grey and the player's blue for protanopia) is at
// about 31; the old yellow and orange were 17 apart for deuteranopia, the old green and the
// player's blue 16 for tritanopia.
constexpr double kMinimumDeltaE = 25.0;

using Matrix = std::array<std::array<double, 3>, 3>;

struct Deficiency {
    const char* name;
    Matrix matrix;
};

const Deficiency kDeficiencies[] = {
    {"NormalVision", {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}}},
    {"Protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"Deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"Tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double PaletteToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

struct PaletteLab {
    double l, a, b;
};

// The colour as a viewer with the deficiency sees it, in Lab.
PaletteLab PaletteSeenAs(const engine::Color& color, const Matrix& m) {
    const std::array<double, 3> linear = {PaletteToLinear(color.r), PaletteToLinear(color.g), PaletteToLinear(color.b)};
    std::array<double, 3> seen{};
    for (int i = 0; i < 3; ++i) {
        seen[i] = std::clamp(m[i][0] * linear[0] + m[i][1] * linear[1] + m[i][2] * linear[2], 0.0, 1.0);
    }
    const double x = 0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2];
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = 0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2];
    auto f = [](double t) {
        constexpr double kDelta = 6.0 / 29.0;
        return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3.0 * kDelta * kDelta) + 4.0 / 29.0;
    };
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double PaletteDeltaE(const PaletteLab& p, const PaletteLab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

std::string PaletteRead(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path PaletteData() { return fs::path(test_support::SourceTreePath()) / "data"; }

ParentsContentSettings ShippedPalette() {
    engine::SettingsAssets assets(PaletteData() / "Settings");
    std::optional<engine::SettingsReader> reader = assets.Reader(ParentsContentSettings::kAssetName);
    return reader ? ParentsContentSettings::Read(*reader) : ParentsContentSettings();
}

struct NamedColor {
    std::string name;
    engine::Color color;
};

// What can meet on a battle's screen: the background, the neutral grey, the player's colour and
// every computer colour a shipped scenario names.
std::vector<NamedColor> ColorsOfTheShippedBattles() {
    const ParentsContentSettings palette = ShippedPalette();
    std::vector<NamedColor> colors;
    const nlohmann::json look =
        nlohmann::json::parse(PaletteRead(PaletteData() / "Settings" / "BattleLookSettings.json"));
    const std::optional<engine::Color> background =
        ParentsContentSettings::ParseColor(look.value("backgroundColor", ""));
    EXPECT_TRUE(background.has_value());
    colors.push_back({"background", background.value_or(engine::Color::Black())});
    auto add = [&](const std::string& label) {
        for (const NamedColor& known : colors) {
            if (known.name == label) return;
        }
        const ParentsContentSettings::ParentColorValue* entry = palette.GetParentColorByLabel(label);
        ASSERT_NE(entry, nullptr) << label << " is not in the palette";
        colors.push_back({label, entry->ParentColor()});
    };
    add(palette.NeutralParentColorLabel());
    add(palette.PlayerParentColorLabel());
    for (const auto& entry : fs::directory_iterator(PaletteData() / "ScenarioLayouts")) {
        const nlohmann::json layout = nlohmann::json::parse(PaletteRead(entry.path()));
        for (const auto& side : layout.value("sides", nlohmann::json::array())) add(side.at("color"));
    }
    return colors;
}

class SidePaletteTest : public testing::TestWithParam<Deficiency> {};

TEST_P(SidePaletteTest, EveryTwoColoursOfABattleStayApart) {
    const Matrix& matrix = GetParam().matrix;
    const std::vector<NamedColor> colors = ColorsOfTheShippedBattles();
    ASSERT_GE(colors.size(), 6u) << "the background, grey, the player's blue and three computer colours";
    for (std::size_t i = 0; i < colors.size(); ++i) {
        for (std::size_t k = i + 1; k < colors.size(); ++k) {
            const double distance =
                PaletteDeltaE(PaletteSeenAs(colors[i].color, matrix), PaletteSeenAs(colors[k].color, matrix));
            EXPECT_GE(distance, kMinimumDeltaE) << colors[i].name << " and " << colors[k].name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vision, SidePaletteTest, testing::ValuesIn(kDeficiencies),
                         [](const testing::TestParamInfo<Deficiency>& info) { return std::string(info.param.name); });

// The simulation itself: grey stays grey for every deficiency, and the red and green that a
// protanope or deuteranope confuses come out close.
TEST(SidePaletteSimulationTest, GreysStayAndRedAndGreenMeetForRedGreenDeficiencies) {
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    const engine::Color red{0.8f, 0.3f, 0.1f, 1.0f};
    const engine::Color green{0.45f, 0.5f, 0.05f, 1.0f};
    for (const Deficiency& d : kDeficiencies) {
        EXPECT_LT(PaletteDeltaE(PaletteSeenAs(grey, d.matrix), PaletteSeenAs(grey, kDeficiencies[0].matrix)), 1.5)
            << d.name;
    }
    const double normal =
        PaletteDeltaE(PaletteSeenAs(red, kDeficiencies[0].matrix), PaletteSeenAs(green, kDeficiencies[0].matrix));
    const double deutan =
        PaletteDeltaE(PaletteSeenAs(red, kDeficiencies[2].matrix), PaletteSeenAs(green, kDeficiencies[2].matrix));
    EXPECT_GT(normal, 40.0);
    EXPECT_LT(deutan, 15.0);
}

// A node's numbers are written in the colour's font colour on the colour itself.
TEST(SidePaletteSimulationTest, EveryPaletteColoursNumbersAreReadable) {
    auto luminance = [](const engine::Color& c) {
        return 0.2126 * PaletteToLinear(c.r) + 0.7152 * PaletteToLinear(c.g) + 0.0722 * PaletteToLinear(c.b);
    };
    const ParentsContentSettings palette = ShippedPalette();
    ASSERT_FALSE(palette.ParentsColorsDefinitions().empty());
    for (const auto& entry : palette.ParentsColorsDefinitions()) {
        const double a = luminance(entry.ParentColor()) + 0.05;
        const double b = luminance(entry.FontColor()) + 0.05;
        EXPECT_GE(std::max(a, b) / std::min(a, b), 4.0) << entry.ColorLabel();
    }
}

}  // namespace
