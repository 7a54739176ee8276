/*
 * Builds the level select screen from layout files and checks what it looks like when those files
 * are shipped, damaged, or edited while the screen is open. Most tests copy the shipped UI folder
 * into a scratch folder, change files there and hand a UILayoutFiles over that folder to
 * LvlSelectScreen. The layouts report problems through a callback, which either collects the lines
 * for checking or fails the test. Whole screens are compared as a text dump of the object tree, so
 * the player's record has to be set before Open and be the same on both sides. Reload tests keep
 * one screen alive and compare it before and after ReloadOpenScreens.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/UILayoutFiles.h"
#include "engine/drawing/LineRenderer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/lvlselect/LvlSelectFixture.h"
#include "support/ScratchFolder.h"
#include "support/SourceTree.h"
#include "ui/framework/LayoutBuilder.h"
#include "ui/menu/CarouselScreen.h"
#include "ui/menu/MainMenuCarouselController.h"
#include "ui/menu/MainMenuTemplates.h"

namespace {

namespace fs = std::filesystem;
using lvltest::LvlSelectScreen;

fs::path LvlShippedUIFolder() { return fs::path(test_support::SourceTreePath()) / "data" / "UI"; }

// Reads in binary so that line endings survive an edit unchanged. A file that cannot be opened
// gives an empty string, and EditLvlLayoutFile then fails because its text is not found.
std::string ReadLvlLayoutText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the one place `from` stands in the file.
void EditLvlLayoutFile(const fs::path& file, const std::string& from, const std::string& to) {
    // The assertions below return from this helper only; the calling test runs on with the file
    // unedited, though it is already marked as failed.
    std::string text = ReadLvlLayoutText(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    // Searching again from one character further on proves the match is the only one. With two
    // matches the replacement would change just the first, and the test could be looking at the
    // other.
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The temporary stream is closed at the end of this statement, so the new text is on disk
    // before the layouts are read again.
    std::ofstream(file, std::ios::trunc | std::ios::binary) << text;
}

// The target folder must not hold these files yet, since copy_file without options throws when the
// target exists. It also throws for a directory, so the shipped folder has to be flat.
void CopyLvlShippedUI(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(LvlShippedUIFolder())) {
        fs::copy_file(entry.path(), folder / entry.path().filename());
    }
}

// Appends one line for this object and then walks its children depth first in their order, so two
// dumps are equal only if names, nesting, order and values all agree. A part is written only when
// the object has that component, so a lost component changes the line too. Numbers are printed in
// fmt's shortest exact form, which makes the comparison exact, with no tolerance.
void AppendLvlLook(const engine::Object& object, const std::string& path, std::string& out) {
    out += fmt::format("{} active={}", path, object.ActiveSelf());
    if (const auto* rect = object.GetComponent<engine::RectTransform>()) {
        // The rectangle on the screen is used rather than the offset from the parent, so a parent
        // that moved also shows in the lines of its children.
        const engine::UIRect box = rect->ScreenRect();
        out += fmt::format(" rect=({},{},{},{}) hit={}", box.xMin, box.yMin, box.Width(), box.Height(),
                           rect->raycastTarget);
    }
    if (const auto* image = object.GetComponent<engine::Image>()) {
        const engine::Color c = image->GetColor();
        out += fmt::format(" image=({},{},{},{}) {}", c.r, c.g, c.b, c.a, image->Sprite());
    }
    if (const auto* text = object.GetComponent<engine::Text>()) {
        const engine::Color c = text->GetColor();
        out += fmt::format(" text=({},{},{},{}) {} \"{}\"", c.r, c.g, c.b, c.a, text->FontSize(), text->GetText());
    }
    // Only the first two points are written, as a connection is drawn from one to the other.
    if (const auto* line = object.GetComponent<engine::LineRenderer>()) {
        const engine::Color c = line->color;
        out +=
            fmt::format(" line=({},{},{},{}) {} ({},{})-({},{})", c.r, c.g, c.b, c.a, line->width,
                        line->GetPosition(0).x, line->GetPosition(0).y, line->GetPosition(1).x, line->GetPosition(1).y);
    }
    out += "\n";
    // The path grows by one name at each level, like "Screen/Row/Name", so a difference between
    // two dumps can be traced to its object.
    for (const engine::Object* child : object.Children()) AppendLvlLook(*child, path + "/" + child->Name(), out);
}

// Every object of the screen with its place, pictures, colours and texts: what the player sees.
std::string LvlLook(const LvlSelectScreen& scene) {
    std::string out;
    AppendLvlLook(*scene.root, scene.root->Name(), out);
    return out;
}

// A record with every kind of row: finished with three stars and one star, kept half-way, open,
// and locked.
void PlayLvlRecordOfEveryKind(LvlSelectScreen& scene) {
    // Catalogue ids are 3000 + n, so these are rows 0, 1 and 2 of the screen. Callers do this
    // before Open, so that the record is in place when the rows are built.
    scene.Wallet().AddFinishedLvl(3001, 1.0f, RewardType::THREE_STARS);
    scene.Wallet().AddFinishedLvl(3002, 1.0f, RewardType::ONE_STAR);
    scene.Wallet().SetSavedLvlId(3003);
}

// Gives the dump that the damaged layouts are measured against. The screen lives only inside this
// function: its catalogue override is cleared when it is destroyed, which would take the catalogue
// away from another screen alive at the same time. A line reported by the shipped layouts fails
// the test here.
std::string ShippedLvlLook() {
    LvlSelectScreen shipped(
        lvltest::NumberedCatalogue(12), true,
        std::make_shared<UILayoutFiles>(LvlShippedUIFolder(), [](const std::string& line) { ADD_FAILURE() << line; }));
    PlayLvlRecordOfEveryKind(shipped);
    shipped.Open();
    return LvlLook(shipped);
}

// One way to damage one layout file. With an empty `from` the whole file is replaced, otherwise
// the single place where `from` stands is edited.
struct LvlDamagedLayout {
    const char* name;
    const char* file;
    // Text of the shipped file and what it becomes.
    const char* from;
    // The complete new content of the file when `from` is empty.
    const char* to;
    // What the one line names.
    const char* said;
};

class LvlSelectDamagedLayoutTest : public ::testing::TestWithParam<LvlDamagedLayout> {};

// Each damage gives one line naming the file and what is wrong, and the shipped look.
TEST_P(LvlSelectDamagedLayoutTest, GivesOneLineAndTheShippedLook) {
    // Taken before the damaged screen is built, because both screens set the same catalogue
    // override and the first one to be destroyed clears it.
    const std::string shippedLook = ShippedLvlLook();
    const LvlDamagedLayout& damage = GetParam();
    ScratchFolder folder;
    CopyLvlShippedUI(folder.Path());
    // An empty text is found at every position, so EditLvlLayoutFile would refuse it as standing
    // in more than one place. The file is overwritten instead.
    if (std::string(damage.from).empty()) {
        std::ofstream(folder / damage.file, std::ios::trunc) << damage.to;
    } else {
        EditLvlLayoutFile(folder / damage.file, damage.from, damage.to);
    }
    // Declared before the scene so that it outlives it: the layouts' callback writes here by
    // reference.
    std::vector<std::string> lines;
    LvlSelectScreen scene(
        lvltest::NumberedCatalogue(12), true,
        std::make_shared<UILayoutFiles>(folder.Path(), [&lines](const std::string& line) { lines.push_back(line); }));
    PlayLvlRecordOfEveryKind(scene);
    scene.Open();
    // The row layout serves twelve rows and the connection layout eleven lines, yet the damage
    // must be reported once and not once for each use. This has to be an ASSERT, since front()
    // below needs a line to be there.
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines.front().find(damage.file), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find(damage.said), std::string::npos) << lines.front();
    EXPECT_NE(lines.front().find("using the built-in copy"), std::string::npos) << lines.front();
    // The dump covers the whole tree, so equality shows that the built-in copy replaces the
    // damaged layout completely and not only the broken node.
    EXPECT_EQ(LvlLook(scene), shippedLook);
}

// All damages but the last leave well-formed JSON, so they test the checks made after parsing: a
// renamed node, a component swapped for another type, an unknown colour and a width that is no
// number. The expected paths start below the root of the layout, which is why the connection,
// whose Line sits on the root itself, is named with an empty path. The last case cuts the row file
// off and fails in parsing. The case names become test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    LvlSelectLayouts, LvlSelectDamagedLayoutTest,
    ::testing::Values(LvlDamagedLayout{"RowWithoutTheNodeBody", "LvlSelectScenarioRow.json", "\"name\": \"Body\"",
                                       "\"name\": \"Bodyy\"", "\"ScenarioElement/Outline/Body\" with a Image"},
                      LvlDamagedLayout{"RowNameWithoutItsText", "LvlSelectScenarioRow.json",
                                       "{\"type\": \"LocalizedText\"}", "{\"type\": \"CanvasGroup\"}",
                                       "\"ScenarioElement/Name\" with a LocalizedText"},
                      LvlDamagedLayout{"ScreenWithoutTheStarsCount", "LvlSelectScreen.json", "\"name\": \"StarsInfo\"",
                                       "\"name\": \"Stars\"", "\"TopPanel/StarsInfo\" with a Text"},
                      LvlDamagedLayout{"ScreenWithAnUnknownColour", "LvlSelectScreen.json", "\"LvlSelectHeaderEdge\"",
                                       "\"NoSuchColour\"", "(node \"TopPanel/Edge\") names no colour of the theme"},
                      LvlDamagedLayout{"LineWithoutItsLine", "LvlSelectConnection.json",
                                       "{\"type\": \"Line\", \"color\": \"LvlSelectPath\", \"width\": 10}",
                                       "{\"type\": \"CanvasGroup\"}", "has no node \"\" with a Line"},
                      LvlDamagedLayout{"LineOfAWrongWidth", "LvlSelectConnection.json", "\"width\": 10",
                                       "\"width\": \"wide\"", "width"},
                      LvlDamagedLayout{"RowFileCut", "LvlSelectScenarioRow.json", "", "{\"root\": ", "malformed JSON"}),
    [](const ::testing::TestParamInfo<LvlDamagedLayout>& info) { return std::string(info.param.name); });

// The parts every row binds are found, from the shipped files and when every file is damaged.
TEST(LvlSelectLayoutTest, EveryPartIsBoundFromShippedAndFromDamagedFiles) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "shipped");
        ScratchFolder folder;
        CopyLvlShippedUI(folder.Path());
        if (damaged) {
            for (const char* file : {"LvlSelectScreen.json", "LvlSelectScenarioRow.json", "LvlSelectConnection.json"}) {
                // Well-formed JSON whose root is a number instead of a node, so parsing succeeds
                // and the layout is turned down afterwards.
                std::ofstream(folder / file, std::ios::trunc) << "{\"root\": 3}";
            }
        }
        // Must outlive the scene, whose layouts append to it by reference.
        std::vector<std::string> lines;
        LvlSelectScreen scene(lvltest::NumberedCatalogue(3), true,
                              std::make_shared<UILayoutFiles>(
                                  folder.Path(), [&lines](const std::string& line) { lines.push_back(line); }));
        scene.Open();
        EXPECT_NE(scene.view->scenariosContent, nullptr);
        EXPECT_NE(scene.view->connectionsParent, nullptr);
        EXPECT_NE(scene.view->contentGroup, nullptr);
        EXPECT_NE(scene.view->topPanelRef, nullptr);
        ASSERT_NE(scene.header, nullptr);
        EXPECT_NE(scene.header->starsInfo, nullptr);
        EXPECT_NE(scene.header->backButton, nullptr);
        // Connections join neighbouring rows, so there is one fewer of them: three rows have two.
        // The asserts also guard the indexing in the loop and the front() after it.
        ASSERT_EQ(scene.view->SpawnedRowsCollection.size(), 3u);
        ASSERT_EQ(scene.view->SpawnedConnectionsCollection.size(), 2u);
        for (int index = 0; index < 3; ++index) {
            const lvltest::ScenarioUIElement& element = scene.Element(index);
            // The parts have unrelated types, so they are gathered as untyped pointers to be
            // checked in one loop.
            for (const void* part : std::vector<const void*>{
                     element.scenarioName, element.lvlIndexText, element.lockerIconObj, element.starsDisplayer,
                     element.outlineImg, element.mainImg, element.button, element.starTimesText}) {
                EXPECT_NE(part, nullptr);
            }
            // The loop above only records a null and goes on, so the pointer needs an assert
            // before it is followed.
            ASSERT_NE(element.starsDisplayer, nullptr);
            // Two stars bound to the same object would pass every null check above.
            EXPECT_NE(element.starsDisplayer->firstStar, element.starsDisplayer->thirdStar);
            // A plain value is compared as well as the parts, so the built-in copy is held to the
            // same numbers as the shipped file.
            EXPECT_EQ(scene.Row(index).shiftMargin.x, 480);
        }
        // The same 10 as in the shipped connection layout, here also expected from the built-in
        // copy.
        EXPECT_EQ(scene.view->SpawnedConnectionsCollection.front()->width, 10.0f);
        // One line for each damaged layout.
        EXPECT_EQ(lines.size(), damaged ? 3u : 0u) << ::testing::PrintToString(lines);
    }
}

// A designer moves the stars' count and the scenarios' names and recolours the locked
// scenarios while the level select is open; reading the layouts again shows it, and every row,
// line, state and the scroll stay as the player had them.
TEST(LvlSelectLayoutTest, ReadingTheLayoutsAgainUpdatesTheOpenScreen) {
    ScratchFolder folder;
    CopyLvlShippedUI(folder.Path());
    std::vector<std::string> lines;
    auto files =
        std::make_shared<UILayoutFiles>(folder.Path(), [&lines](const std::string& line) { lines.push_back(line); });
    LvlSelectScreen scene(lvltest::NumberedCatalogue(12), true, files);
    PlayLvlRecordOfEveryKind(scene);
    scene.Open();
    // Half-way down, because a reload that threw the scroll back to the start could not be noticed
    // from an offset of 0.
    scene.view->SetScrollOffset(scene.view->MaxScrollOffset() * 0.5f);
    const std::string before = LvlLook(scene);
    const float scroll = scene.view->ScrollOffset();
    // Fails if twelve rows do not overflow the viewport, as the later scroll check would then
    // compare 0 with 0.
    ASSERT_GT(scroll, 0.0f);

    // Read again unchanged, the screen looks the same.
    ReloadOpenScreens(scene.engine, *files);
    EXPECT_EQ(LvlLook(scene), before);

    // Places are noted before the edits so that the checks below compare differences and need no
    // absolute positions. Row 8 is one of the locked ones, and its name is expected to move while
    // the node of row 3 is expected to stay.
    const engine::Vector2 starsAt = scene.header->starsInfo->GetComponent<engine::RectTransform>()->anchoredPosition;
    const engine::UIRect lockedName =
        scene.Element(8).scenarioName->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::UIRect openNode = scene.NodeRect(3);
    EditLvlLayoutFile(folder / "LvlSelectScreen.json", "\"offset\": [-170, 0]", "\"offset\": [-200, 10]");
    EditLvlLayoutFile(folder / "LvlSelectScenarioRow.json", "\"offset\": [0, 98]", "\"offset\": [0, 90]");
    EditLvlLayoutFile(folder / "LvlSelectConnection.json", "\"width\": 10", "\"width\": 16");
    // The layouts refer to colours by name, so these two edits must reach the open screen through
    // the theme although no layout mentions the new values.
    EditLvlLayoutFile(folder / "Theme.json", "\"LvlSelectPath\": [0.42, 0.56, 0.86, 0.75]",
                      "\"LvlSelectPath\": [0.0, 1.0, 0.0, 1.0]");
    EditLvlLayoutFile(folder / "Theme.json", "\"LvlSelectOutlineLocked\": [0.42, 0.46, 0.56, 1.0]",
                      "\"LvlSelectOutlineLocked\": [0.5, 0.25, 0.0, 1.0]");
    // The count returned covers each object built from a layout: the screen, its twelve rows and
    // the eleven lines between them.
    EXPECT_EQ(ReloadOpenScreens(scene.engine, *files), 1 + 12 + 11);

    // The offset went from [-170, 0] to [-200, 10], which is -30 across and +10 up.
    EXPECT_EQ(scene.header->starsInfo->GetComponent<engine::RectTransform>()->anchoredPosition,
              (engine::Vector2{starsAt.x - 30.0f, starsAt.y + 10.0f}));
    const engine::UIRect movedName = scene.Element(8).scenarioName->GetComponent<engine::RectTransform>()->ScreenRect();
    // The name's offset went from 98 to 90, so it drops by 8. The canvas has the reference size,
    // so layout units and screen units agree.
    EXPECT_FLOAT_EQ(movedName.yMin, lockedName.yMin - 8.0f);
    EXPECT_FLOAT_EQ(movedName.xMin, lockedName.xMin);
    const engine::Color recoloured{0.5f, 0.25f, 0.0f, 1.0f};
    // A locked row uses the locked outline colour for its outline and for its name, so one theme
    // edit has to show in both.
    EXPECT_EQ(scene.Element(8).outlineImg->GetColor(), recoloured);
    EXPECT_EQ(scene.Element(8).scenarioName->GetComponent<engine::Text>()->GetColor(), recoloured);
    // The rows stay in their places along the path, each in its state.
    EXPECT_EQ(scene.view->ScrollOffset(), scroll);
    // Only the name inside the row was moved, so the node must be where it was. A row put back at
    // its layout's own position instead of its place on the path would fail here.
    const engine::UIRect node = scene.NodeRect(3);
    EXPECT_FLOAT_EQ(node.xMin, openNode.xMin);
    EXPECT_FLOAT_EQ(node.yMin, openNode.yMin);
    // Row 0 was finished with three stars and row 1 with one. A reload that left the layout's
    // default sprites in place, without applying the state again, would get one of the two wrong.
    EXPECT_EQ(scene.Element(0).starsDisplayer->thirdStar->Sprite(), "LvlSelect/StarOn");
    EXPECT_EQ(scene.Element(1).starsDisplayer->secondStar->Sprite(), "LvlSelect/StarOff");
    // The lines are wider and green, and still centred on the path.
    for (const engine::LineRenderer* line : scene.view->SpawnedConnectionsCollection) {
        EXPECT_EQ(line->width, 16.0f);
        EXPECT_EQ(line->color, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
        // Half of the new width to the left: 16 / 2 = 8.
        EXPECT_EQ(line->GetComponent<engine::RectTransform>()->anchoredPosition.x, -8.0f);
    }
    // The nodes of a finished, a saved and a locked row, to show that each got its own state back
    // and not one common look.
    EXPECT_EQ(scene.Element(0).mainImg->Sprite(), "LvlSelect/NodeDone");
    EXPECT_EQ(scene.Element(2).mainImg->Sprite(), "LvlSelect/NodeSaved");
    EXPECT_EQ(scene.Element(8).mainImg->Sprite(), "LvlSelect/NodeLocked");

    // The shipped files again: the screen looks as it did.
    for (const char* file :
         {"LvlSelectScreen.json", "LvlSelectScenarioRow.json", "LvlSelectConnection.json", "Theme.json"}) {
        // The edited files are already there, so without overwrite_existing the copy would throw.
        fs::copy_file(LvlShippedUIFolder() / file, folder / file, fs::copy_options::overwrite_existing);
    }
    ReloadOpenScreens(scene.engine, *files);
    // Equal to the first dump again, so neither the edits nor the repeated reloads leave anything
    // behind on the open screen.
    EXPECT_EQ(LvlLook(scene), before);
    // Checked last, so it covers the first build and all three reloads.
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
}

// The level select lies beside the centre screen in the main menu; reading the layouts again
// leaves it where the carousel put it.
TEST(LvlSelectLayoutTest, ReadingTheLayoutsAgainKeepsTheScreenBesideTheMenu) {
    // The shipped folder is read directly, since this test edits nothing. A reported line fails
    // it.
    auto files =
        std::make_shared<UILayoutFiles>(LvlShippedUIFolder(), [](const std::string& line) { ADD_FAILURE() << line; });
    LvlSelectScreen scene(lvltest::NumberedCatalogue(3), true, files);
    engine::Object* menu = scene.engine.Instantiate(MainMenuTemplates::kMainMenu, scene.screen->canvas);
    ASSERT_NE(menu, nullptr);
    // Gives the carousel frames to place its screens before the position is read.
    uitest::RunFrames(scene.engine, 3);
    auto* carousel = menu->GetComponent<MainMenuCarouselController>();
    ASSERT_NE(carousel, nullptr);
    ASSERT_NE(carousel->rightScreeen, nullptr);
    const engine::UIRect side = carousel->rightScreeen->Area()->ScreenRect();
    // At 0 the screen would lie where an unplaced one could lie too, and the comparison after the
    // reload would prove nothing.
    ASSERT_GT(side.xMin, 0.0f) << "the level select should lie right of the centre screen";
    ReloadOpenScreens(scene.engine, *files);
    EXPECT_EQ(carousel->rightScreeen->Area()->ScreenRect().xMin, side.xMin);
}

}  // namespace
