/*
 * Follows a cheat from a static function to a menu entry and back to a call. A container registers
 * its functions in a KAPCheatsRegistry, KAPCheatsSettings::RefreshCheatsCollection turns the
 * registrations into categories, and an entry's cachedInfo is invoked with a list of CheatValues.
 * The refresh has to come after the registration, because it is what fills the categories. Probe
 * cheats write their arguments into one shared record that is reset before each test using it. The
 * remaining tests cover name spacing, double taps, bool text, the trigger key and the switch that
 * enables cheats.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/BoolFieldText.h"
#include "common/BuildVersionSettings.h"
#include "common/CommonExtensions.h"
#include "devtools/GameCheats.h"
#include "devtools/KAPCheatsBuild.h"
#include "devtools/KAPCheatsManager.h"
#include "devtools/KAPCheatsRegistry.h"
#include "devtools/KAPCheatsSettings.h"
#include "engine/core/Debug.h"
#include "engine/files/SettingsReader.h"

namespace {

// A parameter type outside int, float, string and bool. Its kTypeName is the text expected as the
// parameter's typeName.
struct KAPCheatsOddType {
    static constexpr std::string_view kTypeName = "KAPCheatsOddType";
};

// What the probe cheats were called with.
struct KAPCheatsCalls {
    int calls = 0;
    // The starting values of number, amount and text differ from the zeros passed for missing
    // arguments, so an untouched record is not mistaken for a call with zeros.
    int number = -1;
    float amount = -1.0f;
    std::string text = "unset";
    bool flag = false;
};

// Cheats are static functions without an object to write to, so they share this one record. It is
// returned by reference, which lets a test reset it with `ProbeCalls() = {}`.
KAPCheatsCalls& ProbeCalls() {
    static KAPCheatsCalls calls;
    return calls;
}

// Registers three functions as four cheats, covering the default attribute, a category with its
// own display name, a category alone and an empty category.
class ProbeCheats : public CheatBase {
public:
    static constexpr std::string_view kTypeName = "ProbeCheats";

    static void PlainCheat() { ++ProbeCalls().calls; }
    static void TypedCheat(int number, float amount, std::string text, bool flag) {
        ++ProbeCalls().calls;
        ProbeCalls().number = number;
        ProbeCalls().amount = amount;
        ProbeCalls().text = text;
        ProbeCalls().flag = flag;
    }
    // Stores only the number, which is enough to show whether the second value arrived in the
    // second place.
    static void OddCheat(KAPCheatsOddType, int number) { ProbeCalls().number = number; }

    static void RegisterCheats(KAPCheatsRegistry& registry) {
        // With a default attribute the cheat goes to "Other", and its display name is made from
        // the function name: "PlainCheat" becomes "Plain Cheat".
        registry.Add<ProbeCheats>(CheatAttribute(), "PlainCheat", &PlainCheat);
        // The attribute's second text replaces the name made from "TypedCheat". The parameter
        // names are matched to the function's parameters by position, so their order has to follow
        // the signature.
        registry.Add<ProbeCheats>(CheatAttribute("TOOLS", "Typed by hand"), "TypedCheat", &TypedCheat,
                                  {"number", "amount", "text", "flag"});
        registry.Add<ProbeCheats>(CheatAttribute("TOOLS"), "OddCheat", &OddCheat, {"odd", "number"});
        // An empty category also ends up in "Other". The same function is registered again under
        // another name and must give an entry of its own.
        registry.Add<ProbeCheats>(CheatAttribute(""), "AnotherPlainCheat", &PlainCheat);
    }
};

class KAPCheatsRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // gtest builds a new fixture for each test, so the registry and settings start empty, but
        // the static record would keep the previous test's values.
        ProbeCalls() = {};
        registry.AddContainer<ProbeCheats>();
        settings.RefreshCheatsCollection(registry);
    }
    KAPCheatsRegistry registry;
    KAPCheatsSettings settings;
};

TEST_F(KAPCheatsRegistryTest, EveryCheatIsListedUnderItsCategoryWithItsNameAndTypedParameters) {
    // Categories stand in the order of their first registration: PlainCheat opens "Other",
    // TypedCheat opens "TOOLS", and AnotherPlainCheat, registered last, still joins "Other". The
    // size is asserted because the next lines index into the list.
    ASSERT_EQ(settings.cheatsCategories.size(), 2u);
    const CheatCategory& other = settings.cheatsCategories[0];
    const CheatCategory& tools = settings.cheatsCategories[1];
    EXPECT_EQ(other.categoryName, "Other");
    EXPECT_EQ(tools.categoryName, "TOOLS");
    ASSERT_EQ(other.cheatsCollection.size(), 2u);
    EXPECT_EQ(other.cheatsCollection[0].cheatName, "Plain Cheat");
    EXPECT_EQ(other.cheatsCollection[1].cheatName, "Another Plain Cheat");
    ASSERT_EQ(tools.cheatsCollection.size(), 2u);
    EXPECT_EQ(tools.cheatsCollection[0].cheatName, "Typed by hand");
    EXPECT_EQ(tools.cheatsCollection[1].cheatName, "Odd Cheat");

    const CheatOperation& typed = tools.cheatsCollection[0].cachedInfo;
    EXPECT_EQ(typed.containerName, "ProbeCheats");
    EXPECT_EQ(typed.operationName, "TypedCheat");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"number", "int"}, {"amount", "float"}, {"text", "string"}, {"flag", "bool"}};
    // Must hold before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(typed.parameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(typed.parameters[i].name, expected[i].first);
        EXPECT_EQ(typed.parameters[i].typeName, expected[i].second);
    }
    EXPECT_EQ(tools.cheatsCollection[1].cachedInfo.parameters[0].typeName, "KAPCheatsOddType");
}

TEST_F(KAPCheatsRegistryTest, ACheatIsCalledWithItsValuesAndMissingOnesAreZero) {
    const CheatInfo& typed = settings.cheatsCategories[1].cheatsCollection[0];
    typed.cachedInfo.invoke({CheatValue(7), CheatValue(1.5f), CheatValue(std::string("hi")), CheatValue(true)});
    EXPECT_EQ(ProbeCalls().number, 7);
    EXPECT_FLOAT_EQ(ProbeCalls().amount, 1.5f);
    EXPECT_EQ(ProbeCalls().text, "hi");
    EXPECT_TRUE(ProbeCalls().flag);
    // Too few values, and one of another kind: the type's zero stands in.
    typed.cachedInfo.invoke({CheatValue(std::string("not a number"))});
    // The first call left 7, 1.5, "hi" and true behind, so these zeros show that the second call
    // overwrote all four. The string given for an int became 0, and the three absent values became
    // 0.0, an empty text and false.
    EXPECT_EQ(ProbeCalls().number, 0);
    EXPECT_FLOAT_EQ(ProbeCalls().amount, 0.0f);
    EXPECT_EQ(ProbeCalls().text, "");
    EXPECT_FALSE(ProbeCalls().flag);
    // A parameter the menu has no field for keeps its place.
    settings.cheatsCategories[1].cheatsCollection[1].cachedInfo.invoke({CheatValue(0), CheatValue(4)});
    // The first value only fills the place of the odd parameter. Had that place been skipped,
    // number would have received the 0 and not the 4.
    EXPECT_EQ(ProbeCalls().number, 4);
}

TEST_F(KAPCheatsRegistryTest, AContainerIsAddedOnceAndTheListIsRebuiltNotAppended) {
    // SetUp has already added and listed this container once. A second registration would give 8
    // entries in place of 4, and appending on refresh would give "Other" 4 cheats in place of 2.
    registry.AddContainer<ProbeCheats>();
    settings.RefreshCheatsCollection(registry);
    EXPECT_EQ(registry.Registrations().size(), 4u);
    ASSERT_EQ(settings.cheatsCategories.size(), 2u);
    EXPECT_EQ(settings.cheatsCategories[0].cheatsCollection.size(), 2u);
}

TEST(KAPCheatsUseCheatTest, ACheatIsLoggedAndRunAndAMissingOneIsNot) {
    // This test has no fixture, so it resets the shared record itself.
    ProbeCalls() = {};
    KAPCheatsRegistry registry;
    registry.AddContainer<ProbeCheats>();
    KAPCheatsSettings settings;
    settings.RefreshCheatsCollection(registry);
    KAPCheatsManager manager;
    engine::LogCapture capture;
    // Plain Cheat takes no parameters, so an empty value list is complete.
    manager.UseCheat(&settings.cheatsCategories[0].cheatsCollection[0], {});
    EXPECT_EQ(ProbeCalls().calls, 1);
    EXPECT_TRUE(capture.Contains("[KAPCheat] Activate cheat name: Plain Cheat"));
    // A null cheat is reported in the log and nothing runs, so the call count stays at 1.
    manager.UseCheat(nullptr, {});
    EXPECT_EQ(ProbeCalls().calls, 1);
    EXPECT_TRUE(capture.Contains("Cheat was null! Can't use it!"));
}

TEST(KAPCheatsGameCheatsTest, EveryGameCheatIsRegisteredInItsCategoryWithItsParameters) {
    KAPCheatsRegistry registry;
    registry.AddContainer<GameCheats>();
    KAPCheatsSettings settings;
    settings.RefreshCheatsCollection(registry);
    struct Expected {
        const char* category;
        std::vector<std::string> names;
    };
    // Names and order are both pinned, and both follow the registrations in GameCheats. Adding,
    // renaming or moving a cheat there means changing this table too.
    const std::vector<Expected> expected = {
        {"Other",
         {"Show Tutorial Pop Up Cheat", "Show Lose Pop Up Cheat", "Show Win Pop Up Cheat",
          "Enable Recording Time Score Cheat", "Toggle Time Cheat"}},
        {"WALLET", {"Add One Upgrade Point Cheat", "Add K Points Cheat"}},
        {"NODES",
         {"Print All Nodes Mod Values Cheat", "Full Fill Selected Node Cheat", "Toggle Connections Values Cheat",
          "Add Mode To Node Cheat"}},
        {"MENU", {"Cheat Unlock All Lvls"}},
        {"EDITOR", {"Cheat Fix All Scenarios"}},
    };
    // The sizes are asserted here and inside the loop because the indexes are used on both lists.
    ASSERT_EQ(settings.cheatsCategories.size(), expected.size());
    for (std::size_t c = 0; c < expected.size(); ++c) {
        const CheatCategory& category = settings.cheatsCategories[c];
        EXPECT_EQ(category.categoryName, expected[c].category);
        ASSERT_EQ(category.cheatsCollection.size(), expected[c].names.size()) << category.categoryName;
        for (std::size_t i = 0; i < expected[c].names.size(); ++i) {
            EXPECT_EQ(category.cheatsCollection[i].cheatName, expected[c].names[i]);
        }
    }
    // Positions refer to the table above: category 1 is WALLET and its entry 1 is "Add K Points
    // Cheat".
    const CheatOperation& kPoints = settings.cheatsCategories[1].cheatsCollection[1].cachedInfo;
    ASSERT_EQ(kPoints.parameters.size(), 1u);
    EXPECT_EQ(kPoints.parameters[0].name, "value");
    EXPECT_EQ(kPoints.parameters[0].typeName, "int");
    // Category 2 is NODES and its entry 3 is "Add Mode To Node Cheat".
    const CheatOperation& mode = settings.cheatsCategories[2].cheatsCollection[3].cachedInfo;
    ASSERT_EQ(mode.parameters.size(), 1u);
    EXPECT_EQ(mode.parameters[0].name, "modeNo");
    EXPECT_EQ(mode.parameters[0].typeName, "int");
}

TEST(KAPCheatsAddSpacesTest, SpacesGoBeforeUpperCaseLetters) {
    // A capital gets no space at the start of the text or where one already stands before it.
    // Neighbouring capitals are split, so the K in "AddKPointsCheat" becomes a word of its own.
    // Blank text gives an empty result.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"AddKPointsCheat", "Add K Points Cheat"},
        {"", ""},
        {"   ", ""},
        {"Already Spaced", "Already Spaced"},
        {"lowerStart", "lower Start"},
        {"A", "A"},
    };
    for (const auto& [text, spaced] : cases) EXPECT_EQ(CommonExtensions::AddSpaces(text), spaced) << text;
}

// Tap times in seconds, and after which taps the menu opens or closes.
struct DoubleTapCase {
    const char* name;
    // Rising times, one for each entry in toggles, since the test walks both lists with one index.
    std::vector<double> taps;
    std::vector<bool> toggles;
};

TEST(KAPCheatsDoubleTapTest, TwoTapsWithinTheDelayToggleTheMenu) {
    // The delay includes its end: a gap of 0.2 toggles and 0.25 does not. A tap that comes too
    // late starts a new pair, so after 0.0 and 0.25 the tap at 0.4 toggles, being 0.15 after the
    // second. A toggle uses up both taps, so after 0.0 and 0.1 the tap at 0.2 only begins another
    // pair.
    const std::vector<DoubleTapCase> cases = {
        {"close together", {0.0, 0.1}, {false, true}},
        {"at the delay exactly", {0.0, 0.2}, {false, true}},
        {"too far apart", {0.0, 0.25}, {false, false}},
        {"a third tap soon after the second", {0.0, 0.25, 0.4}, {false, false, true}},
        {"a double tap, then a lone tap", {0.0, 0.1, 0.2}, {false, true, false}},
        {"two double taps", {1.0, 1.15, 2.0, 2.05}, {false, true, false, true}},
    };
    for (const DoubleTapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new detector for each case, so a waiting tap cannot pair up with the next case's first
        // one.
        KAPCheatsDoubleTap tap;
        for (std::size_t i = 0; i < c.taps.size(); ++i) {
            // The frames between the taps forget a first tap that has waited too long.
            if (i > 0) tap.Refresh((c.taps[i - 1] + c.taps[i]) * 0.5);
            EXPECT_EQ(tap.Tap(c.taps[i]), c.toggles[i]) << "tap " << i;
        }
    }
}

TEST(KAPCheatsBoolTextTest, OnlyTheWordsForNoAreFalse) {
    // Case and surrounding blanks do not matter, as "NO" and " no " show, and empty text counts as
    // no.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"False", false}, {"false", false}, {"0", false},   {"no", false},  {"", false}, {" no ", false}, {"NO", false},
        {"FALSE", false}, {"yes", true},    {"True", true}, {"true", true}, {"1", true}, {"on", true},
    };
    for (const auto& [text, truth] : cases) EXPECT_EQ(ReadBoolFieldText(text), truth) << '"' << text << '"';
}

TEST(KAPCheatsSettingsTest, TheTriggerKeyIsReadByNameAndAnUnknownNameKeepsF2) {
    {
        const nlohmann::json asset = {{"triggerKey", "F5"}};
        engine::SettingsReader reader(asset, "test");
        EXPECT_EQ(KAPCheatsSettings::Read(reader).triggerKey, engine::KeyCode::F5);
    }
    // Created before the second read, so the message about the unknown key name is captured.
    engine::LogCapture capture;
    const nlohmann::json asset = {{"triggerKey", "Q"}};
    engine::SettingsReader reader(asset, "test");
    // "Q" is not accepted as a key name, so the default F2 stays and the log quotes the rejected
    // name.
    EXPECT_EQ(KAPCheatsSettings::Read(reader).triggerKey, engine::KeyCode::F2);
    EXPECT_TRUE(capture.Contains("\"Q\""));
    ASSERT_NE(KAPCheatsSettings::Instance(), nullptr);
    EXPECT_EQ(KAPCheatsSettings::Instance()->triggerKey, engine::KeyCode::F2);
}

}  // namespace

namespace {

TEST(KAPCheatsBuildTest, DebugBuildsHaveTheCheatsAndOtherBuildsOnlyWhenAsked) {
    const BuildVersionSettings* build = BuildVersionSettings::Instance();
    ASSERT_NE(build, nullptr);
#ifdef CORVANE_DEBUG_BUILD
    // The compile-time flag and the build settings are separate sources and have to agree in a
    // debug build.
    EXPECT_TRUE(build->IsDebugBuild());
#endif
    // Starts from a known state, so that the next check depends on the build type alone.
    KAPCheatsBuild::SetEnabledForThisRun(false);
    EXPECT_EQ(KAPCheatsBuild::IsCheatsBuild(), build->IsDebugBuild());
    KAPCheatsBuild::EnableForThisRun();
    EXPECT_TRUE(KAPCheatsBuild::IsCheatsBuild());
    // The switch is static and would stay on for later tests in the same process.
    KAPCheatsBuild::SetEnabledForThisRun(false);
}

}  // namespace
