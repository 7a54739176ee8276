/*
 * Checks how UI layouts and their theme are read from a folder of JSON files, and what takes their
 * place when a file is missing or damaged. The tests copy the shipped files, or write an edited
 * theme, into a scratch folder, point a UILayoutFiles at it and collect the lines it reports
 * through a callback. The damaged-file suites break a single file per case, expect exactly one
 * line about it, and compare the resulting layout with one read from the untouched shipped folder.
 * The remaining tests cover the built-in copies, rereading after Clear, theme colours and sizes
 * looked up by name, and turning a field path into a node path.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/BuiltInUIFiles.h"
#include "content/UILayoutFiles.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"

namespace {

namespace fs = std::filesystem;
using Kind = UILayoutComponent::Kind;

// Leads into the source tree, so tests that change files work on copies in a ScratchFolder and
// must not write here.
fs::path ShippedUIFolder() { return fs::path(test_support::SourceTreePath()) / "data" / "UI"; }

// Binary mode keeps line endings as they are on disk, which the byte-for-byte comparison with the
// built-in copies depends on. A file that can't be opened gives an empty string, on which
// json::parse throws in the tests that parse the result.
std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the file or replaces its whole content. The stream closes when the function returns, so
// a UILayoutFiles that reads the file afterwards sees the full text.
void WriteWholeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Gives names without their extension, so GameMenuPopUp.json becomes "GameMenuPopUp", the form
// that Layout and BuiltInUIFile take. Subfolders are not searched and the order is unspecified, so
// no test may rely on it. Theme is among the names although it is not a layout.
std::vector<std::string> ShippedUINames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(ShippedUIFolder())) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    return names;
}

// What the in-battle menu's code binds.
const std::vector<UILayoutBind> kMenuBinds = {
    {"Backdrop/Panel/Resume", Kind::Button},
    {"Backdrop/Panel/Save", Kind::Button},
    {"Backdrop/Panel/SoundSwitch", Kind::Switch},
};

// Ties the built-in copies to the files in data/UI: after a shipped file is edited, its built-in
// copy has to match again or this fails. SCOPED_TRACE puts the file's name in the failure message.
TEST(UILayoutFilesTest, TheBuiltInCopiesAreTheShippedFiles) {
    const std::vector<std::string> names = ShippedUINames();
    // Without this an empty folder would let the loop below pass with nothing compared.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::optional<std::string_view> builtIn = BuiltInUIFile(name);
        ASSERT_TRUE(builtIn.has_value());
        EXPECT_EQ(std::string(*builtIn), ReadWholeFile(ShippedUIFolder() / (name + ".json")));
    }
    EXPECT_FALSE(BuiltInUIFile("NoSuchScreen").has_value());
}

TEST(UILayoutFilesTest, EveryShippedLayoutReadsWithoutAProblem) {
    // Declared before `files`, whose callback holds a reference to it, so that it is also
    // destroyed later. The other tests keep the same order.
    std::vector<std::string> lines;
    UILayoutFiles files(ShippedUIFolder(), [&](const std::string& line) { lines.push_back(line); });
    files.Theme();
    for (const std::string& name : ShippedUINames()) {
        // Theme.json lies in the same folder but has its own format and was read through Theme()
        // above. The empty bind list means that no particular nodes are demanded here; the files'
        // own content is what is checked.
        if (name != "Theme") files.Layout(name, {});
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

// A folder with the shipped files, one of them damaged by the case.
struct DamagedUICase {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // only letters, digits and underscores.
    const char* name;
    // The file to damage, which is also the file name the reported line has to contain.
    const char* file;
    // Changes the file's JSON; when none, `text` replaces the file (or removes it when empty).
    std::function<void(nlohmann::json&)> damage;
    std::string text;
    // Pieces that must all occur in the single reported line, in any order.
    std::vector<std::string> lineHolds;
};

// GoogleTest finds this through the namespace of DamagedUICase and prints the case's name; without
// it the parameter would be shown as raw bytes.
void PrintTo(const DamagedUICase& damaged, std::ostream* out) { *out << damaged.name; }

// Reaches a child of Backdrop/Panel by position: the cases below rely on 0 being Title, 1 Resume,
// 2 Save and 6 SoundSwitch. Reordering the panel's children in the shipped file means changing
// these indices. The non-const operator[] adds missing keys and fills up short arrays with nulls,
// so a wrong index does not throw by itself. The result points into `document`.
nlohmann::json& MenuPanelChild(nlohmann::json& document, int index) {
    return document["root"]["children"][0]["children"][0]["children"][index];
}

class DamagedUIFileTest : public ::testing::TestWithParam<DamagedUICase> {};

// Runs once per case: copy all shipped files, damage one, load the menu from the copies and
// compare it with the shipped one. A damaged theme is tested through the same menu, since the
// layout takes its styles and colours from it.
TEST_P(DamagedUIFileTest, IsReportedInOneLineAndTheShippedLayoutIsUsed) {
    const DamagedUICase& damaged = GetParam();
    ScratchFolder folder;
    for (const std::string& name : ShippedUINames()) {
        fs::copy_file(ShippedUIFolder() / (name + ".json"), folder / (name + ".json"));
    }
    const fs::path file = folder / damaged.file;
    // The damage function has to be looked at first: cases that have one leave `text` empty, which
    // would otherwise count as a request to remove the file.
    if (damaged.damage) {
        nlohmann::json document = nlohmann::json::parse(ReadWholeFile(file));
        damaged.damage(document);
        WriteWholeFile(file, document.dump(2));
    } else if (damaged.text.empty()) {
        fs::remove(file);
    } else {
        WriteWholeFile(file, damaged.text);
    }

    std::vector<std::string> lines;
    UILayoutFiles files(folder.Path(), [&](const std::string& line) { lines.push_back(line); });
    const UILayout& layout = files.Layout("GameMenuPopUp", kMenuBinds);
    // Asked again, it is not read or reported again.
    files.Layout("GameMenuPopUp", kMenuBinds);

    // Stops the test here when the count is wrong, because the checks below read lines[0]. One
    // line after two Layout calls also shows that the fallback is remembered like a layout read
    // from disk.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(damaged.file), std::string::npos) << lines[0];
    for (const std::string& part : damaged.lineHolds) EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("using the built-in copy"), std::string::npos) << lines[0];

    // The shipped look: the save button where the shipped file puts it, in the shipped colour.
    UILayoutFiles shipped(ShippedUIFolder());
    const UILayoutNode* save = layout.root.At("Backdrop/Panel/Save");
    const UILayoutNode* shippedSave = shipped.Layout("GameMenuPopUp", kMenuBinds).root.At("Backdrop/Panel/Save");
    ASSERT_NE(save, nullptr);
    ASSERT_NE(shippedSave, nullptr);
    EXPECT_EQ(save->offset, shippedSave->offset);
    ASSERT_NE(save->Find(Kind::Image), nullptr);
    EXPECT_EQ(save->Find(Kind::Image)->color, shippedSave->Find(Kind::Image)->color);
}

// The cases cover a missing file, text that does not parse, JSON of the wrong shape, names the
// theme lacks, and nodes or widgets that the bind list demands. Where a node is at fault, the
// expected pieces include its path, so the line has to say where the mistake is and not just which
// file holds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedUIFileTest,
    ::testing::Values(
        DamagedUICase{"MissingLayout", "GameMenuPopUp.json", {}, "", {"is missing"}},
        DamagedUICase{"MalformedLayout", "GameMenuPopUp.json", {}, "{\"root\": {\"name\": ", {"malformed JSON"}},
        DamagedUICase{"LayoutIsNoObject", "GameMenuPopUp.json", {}, "[1, 2]", {"should be an object"}},
        DamagedUICase{"UnknownStyle",
                      "GameMenuPopUp.json",
                      [](nlohmann::json& d) { MenuPanelChild(d, 1)["style"] = "Buton"; },
                      "",
                      {"node \"Backdrop/Panel/Resume\"", "no style of the theme (\"Buton\")"}},
        DamagedUICase{"SizeOfTheWrongType",
                      "GameMenuPopUp.json",
                      [](nlohmann::json& d) { MenuPanelChild(d, 2)["rect"]["size"] = "big"; },
                      "",
                      {"node \"Backdrop/Panel/Save\"", "rect.size", "should be a list"}},
        DamagedUICase{"OffsetWithThreeNumbers",
                      "GameMenuPopUp.json",
                      [](nlohmann::json& d) {
                          // A JSON array of three numbers where an offset takes two, so the type
                          // is right and the length is wrong.
                          MenuPanelChild(d, 2)["rect"]["offset"] = {1, 2, 3};
                      },
                      "",
                      {"node \"Backdrop/Panel/Save\"", "two numbers"}},
        DamagedUICase{"BoundNodeMissing",
                      "GameMenuPopUp.json",
                      [](nlohmann::json& d) { MenuPanelChild(d, 2)["name"] = "Store"; },
                      "",
                      {"no node \"Backdrop/Panel/Save\" with a Button"}},
        DamagedUICase{"BoundNodeWithoutItsWidget",
                      "GameMenuPopUp.json",
                      [](nlohmann::json& d) {
                          // The node keeps its name but is left with an Image alone, so finding
                          // the path is not enough: the bind also asks for a Button.
                          MenuPanelChild(d, 2)["components"] = {{{"type", "Image"}}};
                      },
                      "",
                      {"no node \"Backdrop/Panel/Save\" with a Button"}},
        DamagedUICase{"UnknownWidget",
                      "GameMenuPopUp.json",
                      [](nlohmann::json& d) { MenuPanelChild(d, 0)["components"][0]["type"] = "Label"; },
                      "",
                      {"node \"Backdrop/Panel/Title\"", "no kind of widget (\"Label\")"}},
        DamagedUICase{"UnknownColour",
                      "GameMenuPopUp.json",
                      [](nlohmann::json& d) { MenuPanelChild(d, 0)["components"][0]["color"] = "Gold"; },
                      "",
                      {"node \"Backdrop/Panel/Title\"", "no colour of the theme (\"Gold\")"}},
        DamagedUICase{"MisspeltField",
                      "GameMenuPopUp.json",
                      [](nlohmann::json& d) {
                          // Adds a new key beside the correct ones, so the rect itself stays valid
                          // and the unknown name is the sole thing to report.
                          MenuPanelChild(d, 0)["rect"]["ofset"] = {0, 0};
                      },
                      "",
                      {"rect.ofset", "is not a known field"}},
        DamagedUICase{"TextWithoutAText",
                      "GameMenuPopUp.json",
                      [](nlohmann::json& d) { MenuPanelChild(d, 0)["components"] = nlohmann::json::array(); },
                      "",
                      {"node \"Backdrop/Panel/Title\"", "needs a Text"}},
        DamagedUICase{"SwitchPartMissing",
                      "GameMenuPopUp.json",
                      [](nlohmann::json& d) { MenuPanelChild(d, 6)["components"][2]["handle"] = "Indicator/Knob"; },
                      "",
                      {"node \"Backdrop/Panel/SoundSwitch\"", "handle \"Indicator/Knob\""}},
        DamagedUICase{"MissingTheme", "Theme.json", {}, "", {"is missing"}},
        DamagedUICase{"MalformedTheme", "Theme.json", {}, "{\"colors\": ", {"malformed JSON"}},
        DamagedUICase{"ColourOutOfRange",
                      "Theme.json",
                      [](nlohmann::json& d) {
                          // Only the third number, 3.2, lies outside 0 to 1; a single channel is
                          // enough to reject the colour.
                          d["colors"]["Button"] = {0.17, 0.21, 3.2, 1.0};
                      },
                      "",
                      {"colors.Button", "from 0 to 1"}},
        DamagedUICase{"ColourOfTheWrongType",
                      "Theme.json",
                      [](nlohmann::json& d) { d["colors"]["Button"] = "blue"; },
                      "",
                      {"colors.Button", "should be a list"}},
        DamagedUICase{"StyleNamingAnUnknownColour",
                      "Theme.json",
                      [](nlohmann::json& d) { d["styles"]["Button"]["color"] = "Buton"; },
                      "",
                      {"styles.Button.color", "no colour of the theme (\"Buton\")"}}),
    [](const ::testing::TestParamInfo<DamagedUICase>& info) { return std::string(info.param.name); });

// What the main menu's centre screen binds.
const std::vector<UILayoutBind> kCenterScreenBinds = {
    {"Title", Kind::Text},
    {"PlayButton", Kind::Button},
    {"QuitButton", Kind::Button},
    {"Version", Kind::Text},
};

// Finds a child of the root by name, so these cases don't depend on the children's order. Throwing
// on an unknown name makes the test fail at once instead of damaging nothing.
nlohmann::json& CenterScreenChild(nlohmann::json& document, const std::string& name) {
    for (nlohmann::json& child : document["root"]["children"]) {
        if (child["name"] == name) return child;
    }
    throw std::runtime_error("no child " + name);
}

// Shares DamagedUICase but is a suite of its own, since its cases load different layouts and check
// different widgets.
class DamagedMainMenuFileTest : public ::testing::TestWithParam<DamagedUICase> {};

TEST_P(DamagedMainMenuFileTest, IsReportedInOneLineAndTheShippedLayoutIsUsed) {
    const DamagedUICase& damaged = GetParam();
    ScratchFolder folder;
    for (const std::string& name : ShippedUINames()) {
        fs::copy_file(ShippedUIFolder() / (name + ".json"), folder / (name + ".json"));
    }
    const fs::path file = folder / damaged.file;
    nlohmann::json document = nlohmann::json::parse(ReadWholeFile(file));
    // Called without a check, so every case of this suite must supply a damage function; an empty
    // std::function would throw. `text` is not used here.
    damaged.damage(document);
    WriteWholeFile(file, document.dump(2));

    std::vector<std::string> lines;
    UILayoutFiles files(folder.Path(), [&](const std::string& line) { lines.push_back(line); });
    const UILayout& layout = files.Layout("MainMenuCenterScreen", kCenterScreenBinds);
    // Both layouts are loaded in every case, though just one of their files is damaged. The single
    // line expected below therefore also shows that the other layout was read without a complaint.
    const UILayout& menu = files.Layout("MainMenu", {});

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(damaged.file), std::string::npos) << lines[0];
    for (const std::string& part : damaged.lineHolds) EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("using the built-in copy"), std::string::npos) << lines[0];

    // The shipped look: the play button where the shipped file puts it, pressed as shipped.
    UILayoutFiles shipped(ShippedUIFolder());
    const UILayoutNode* play = layout.root.At("PlayButton");
    const UILayoutNode* shippedPlay = shipped.Layout("MainMenuCenterScreen", kCenterScreenBinds).root.At("PlayButton");
    ASSERT_NE(play, nullptr);
    ASSERT_NE(shippedPlay, nullptr);
    EXPECT_EQ(play->offset, shippedPlay->offset);
    ASSERT_NE(play->Find(Kind::Button), nullptr);
    // This is what the durationS cases are about: neither "fast" nor -1 may reach the button,
    // which must have the shipped duration.
    EXPECT_EQ(play->Find(Kind::Button)->pressDurationS, shippedPlay->Find(Kind::Button)->pressDurationS);
    EXPECT_EQ(play->Find(Kind::Button)->pressedColor, shippedPlay->Find(Kind::Button)->pressedColor);
    // The stars still cover the window without being stretched.
    const UILayoutNode* stars = menu.root.At("Backdrop/Stars");
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(stars->Find(Kind::AspectRatioFitter), nullptr);
    // About 1.778. In the FitterRatioOfTheWrongType case this number comes from the built-in copy,
    // in the others from the copied MainMenu.json.
    EXPECT_FLOAT_EQ(stars->Find(Kind::AspectRatioFitter)->aspectRatio, 16.0f / 9.0f);
}

// The names here are wrong by a little, such as "MenuTitel", and the component indices follow the
// shipped files: components[1] is the button's press settings on PlayButton and the fitter on
// Backdrop/Stars.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMainMenuFileTest,
    ::testing::Values(
        DamagedUICase{"TileMissing",
                      "MainMenuCenterScreen.json",
                      [](nlohmann::json& d) { CenterScreenChild(d, "QuitButton")["name"] = "ExitButton"; },
                      "",
                      {"no node \"QuitButton\" with a Button"}},
        DamagedUICase{
            "PressDurationOfTheWrongType",
            "MainMenuCenterScreen.json",
            [](nlohmann::json& d) { CenterScreenChild(d, "PlayButton")["components"][1]["durationS"] = "fast"; },
            "",
            {"node \"PlayButton\"", "durationS"}},
        DamagedUICase{"PressDurationOutOfRange",
                      "MainMenuCenterScreen.json",
                      [](nlohmann::json& d) { CenterScreenChild(d, "PlayButton")["components"][1]["durationS"] = -1; },
                      "",
                      {"node \"PlayButton\"", "durationS"}},
        DamagedUICase{
            "UnknownFontSize",
            "MainMenuCenterScreen.json",
            [](nlohmann::json& d) { CenterScreenChild(d, "Title")["components"][0]["fontSize"] = "MenuTitel"; },
            "",
            {"node \"Title\"", "no font size of the theme (\"MenuTitel\")"}},
        DamagedUICase{
            "FitterRatioOfTheWrongType",
            "MainMenu.json",
            [](nlohmann::json& d) { d["root"]["children"][0]["children"][1]["components"][1]["aspectRatio"] = "wide"; },
            "",
            {"node \"Backdrop/Stars\"", "aspectRatio"}}),
    [](const ::testing::TestParamInfo<DamagedUICase>& info) { return std::string(info.param.name); });

// Goes through load, edit, load, Clear, load: the second load must still give the old offset and
// the third the new one.
TEST(UILayoutFilesTest, ALayoutOnDiskIsReadAgainAfterClear) {
    ScratchFolder folder;
    for (const std::string& name : ShippedUINames()) {
        fs::copy_file(ShippedUIFolder() / (name + ".json"), folder / (name + ".json"));
    }
    // Any reported line fails the test, so the edited files must be read as they are and not
    // replaced by the built-in copies, which could not show the new values.
    UILayoutFiles files(folder.Path(), [](const std::string& line) { ADD_FAILURE() << line; });
    // The shipped offset is written out here and again below, so moving the save button in the
    // shipped file means changing both.
    EXPECT_EQ(files.Layout("GameMenuPopUp", kMenuBinds).root.At("Backdrop/Panel/Save")->offset,
              (engine::Vector2{0.0f, -105.0f}));

    // A designer moves the save button and recolours every title.
    nlohmann::json layout = nlohmann::json::parse(ReadWholeFile(folder / "GameMenuPopUp.json"));
    MenuPanelChild(layout, 2)["rect"]["offset"] = {40, -120};
    WriteWholeFile(folder / "GameMenuPopUp.json", layout.dump(2));
    nlohmann::json theme = nlohmann::json::parse(ReadWholeFile(folder / "Theme.json"));
    theme["colors"]["Title"] = {1.0, 0.5, 0.0, 1.0};
    WriteWholeFile(folder / "Theme.json", theme.dump(2));

    // Kept until forgotten.
    EXPECT_EQ(files.Layout("GameMenuPopUp", kMenuBinds).root.At("Backdrop/Panel/Save")->offset,
              (engine::Vector2{0.0f, -105.0f}));
    files.Clear();
    // Fetched anew after Clear rather than kept from before it. The title's colour below comes
    // from Theme.json, so it also shows that Clear forgets the theme and not just the layouts.
    const UILayout& moved = files.Layout("GameMenuPopUp", kMenuBinds);
    EXPECT_EQ(moved.root.At("Backdrop/Panel/Save")->offset, (engine::Vector2{40.0f, -120.0f}));
    EXPECT_EQ(moved.root.At("Backdrop/Panel/Title")->Find(Kind::Text)->color, (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
}

// Screens drawn by code take their colours from the theme by name: an edited theme wins, a name
// it dropped comes from the shipped theme, and a name no theme holds is told once.
TEST(UILayoutFilesTest, AThemeColourComesFromTheDiskThenTheShippedThemeElseWhiteToldOnce) {
    ScratchFolder folder;
    nlohmann::json theme = nlohmann::json::parse(ReadWholeFile(ShippedUIFolder() / "Theme.json"));
    // Taken before the name is erased below, so the expected colour follows the shipped file. Its
    // four numbers are used in the order they are stored.
    const std::vector<float> shipped = theme["colors"]["LvlStarTimes"].get<std::vector<float>>();
    theme["colors"]["Title"] = {1.0, 0.5, 0.0, 1.0};
    theme["colors"].erase("LvlStarTimes");
    WriteWholeFile(folder / "Theme.json", theme.dump(2));
    std::vector<std::string> lines;
    UILayoutFiles files(folder.Path(), [&](const std::string& line) { lines.push_back(line); });

    EXPECT_EQ(files.ThemeColor("Title"), (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(files.ThemeColor("LvlStarTimes"), (engine::Color{shipped[0], shipped[1], shipped[2], shipped[3]}));
    // Falling back for a dropped name is no problem to report; a line is expected only for a name
    // that neither theme has.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(files.ThemeColor("NoSuchColour"), engine::Color::White());
    EXPECT_EQ(files.ThemeColor("NoSuchColour"), engine::Color::White());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NoSuchColour"), std::string::npos) << lines[0];
}

// Sizes of screens drawn by code are found as colours are: an edited theme wins, a name it
// dropped comes from the shipped theme, and a name no theme holds is 0, told once.
TEST(UILayoutFilesTest, AThemeSizeComesFromTheDiskThenTheShippedThemeElseZeroToldOnce) {
    ScratchFolder folder;
    nlohmann::json theme = nlohmann::json::parse(ReadWholeFile(ShippedUIFolder() / "Theme.json"));
    // get throws if the shipped theme lacks this name, so the expected size can't quietly turn
    // into the 0 of an unknown one.
    const float shipped = theme["sizes"]["ChartTopMargin"].get<float>();
    theme["sizes"]["ChartLeftMargin"] = 75;
    theme["sizes"].erase("ChartTopMargin");
    WriteWholeFile(folder / "Theme.json", theme.dump(2));
    std::vector<std::string> lines;
    UILayoutFiles files(folder.Path(), [&](const std::string& line) { lines.push_back(line); });

    EXPECT_FLOAT_EQ(files.ThemeSize("ChartLeftMargin"), 75.0f);
    EXPECT_FLOAT_EQ(files.ThemeSize("ChartTopMargin"), shipped);
    EXPECT_TRUE(lines.empty());
    EXPECT_FLOAT_EQ(files.ThemeSize("NoSuchSize"), 0.0f);
    EXPECT_FLOAT_EQ(files.ThemeSize("NoSuchSize"), 0.0f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NoSuchSize"), std::string::npos) << lines[0];
}

// A size of the wrong type damages the theme: one line names the field, and the shipped theme is used.
TEST(UILayoutFilesTest, AThemeSizeOfTheWrongTypeIsToldAndTheShippedThemeUsed) {
    ScratchFolder folder;
    nlohmann::json theme = nlohmann::json::parse(ReadWholeFile(ShippedUIFolder() / "Theme.json"));
    const float shipped = theme["sizes"]["ChartAxisWidth"].get<float>();
    theme["sizes"]["ChartAxisWidth"] = "wide";
    WriteWholeFile(folder / "Theme.json", theme.dump(2));
    std::vector<std::string> lines;
    UILayoutFiles files(folder.Path(), [&](const std::string& line) { lines.push_back(line); });
    // The name is present but unusable here, unlike the erased one in the test above, which is why
    // a line is expected along with the shipped size.
    EXPECT_FLOAT_EQ(files.ThemeSize("ChartAxisWidth"), shipped);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sizes.ChartAxisWidth"), std::string::npos) << lines[0];
}

// The root's own name is left out of the path, and the part after the last child step is ignored.
// For "root.children[0].children[0].children[1].rect.size" the steps give Backdrop, Panel and B,
// hence "Backdrop/Panel/B". With children[4] under Backdrop, which has one child, the walk stops
// at "Backdrop".
TEST(UILayoutFilesTest, NodePathsFollowTheNamesAlongAFieldPath) {
    const nlohmann::json document = nlohmann::json::parse(R"({"root": {"name": "Root", "children": [
        {"name": "Backdrop", "children": [{"name": "Panel", "children": [{"name": "A"}, {"name": "B"}]}]}]}})");
    struct PathCase {
        const char* field;
        const char* node;
    };
    const PathCase cases[] = {
        {"", ""},
        {"root.name", ""},
        {"root.children[0].style", "Backdrop"},
        {"root.children[0].children[0].children[1].rect.size", "Backdrop/Panel/B"},
        {"root.children[0].children[0].children[1].components[0].color", "Backdrop/Panel/B"},
        // Past the end of the document: the nodes that are there.
        {"root.children[0].children[4].name", "Backdrop"},
    };
    for (const PathCase& pathCase : cases) {
        EXPECT_EQ(UILayoutNodePathOf(document, pathCase.field), pathCase.node) << pathCase.field;
    }
}

}  // namespace
