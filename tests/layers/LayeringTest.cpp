/*
 * Checks that no source file includes a file of a higher layer, first on made-up trees and then on
 * the real checkout. The path cases pin which layer a folder belongs to, and the scratch cases
 * write small trees and compare what the scan reports for them. The LayeringTest cases run the
 * same scans over the source tree and put the offending includes into the failure message. One of
 * them walks the top folders of the checkout, so that a new folder with sources cannot stay
 * outside the layers unnoticed. The drawing backend's widget includes get the same pair of checks,
 * scratch tree and real tree.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/ScratchFolder.h"
#include "support/SourceTree.h"
#include "tests/layers/BackendIncludes.h"
#include "tests/layers/IncludeLayers.h"

namespace {

namespace fs = std::filesystem;
using layers::Layer;

struct PathCase {
    const char* path;
    // Holds std::nullopt where the path is expected to belong to no layer.
    std::optional<Layer> layer;
};

class LayerOfPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(LayerOfPathTest, NamesTheLayerThatOwnsTheFolder) {
    // The path goes into the message because the instantiated cases are named only by their index.
    EXPECT_EQ(layers::LayerOfPath(GetParam().path), GetParam().layer) << GetParam().path;
}

// Several folders share the Game layer. "engineering/Notes.h" begins with the letters of "engine"
// yet has no layer, so the whole folder name has to match, and a file directly at the root has
// none either.
INSTANTIATE_TEST_SUITE_P(
    Folders, LayerOfPathTest,
    testing::Values(
        PathCase{"engine/core/Object.h", Layer::Engine}, PathCase{"common/MementoBase.h", Layer::Common},
        PathCase{"simulation/modes/NodeSlowModeEffect.h", Layer::Simulation},
        PathCase{"ai/conditions/AICondition.h", Layer::AI}, PathCase{"flow/GameManager.h", Layer::Game},
        PathCase{"scenarios/ScenarioInfo.h", Layer::Game}, PathCase{"progression/PlayerWallet.h", Layer::Game},
        PathCase{"services/Leaderboard.h", Layer::Game}, PathCase{"content/Catalogue.h", Layer::Game},
        PathCase{"devtools/BuildVersionStamp.h", Layer::Game}, PathCase{"tools/sim/SimPlay.h", Layer::Tools},
        PathCase{"tools/authoring/ScenarioLayout.h", Layer::Tools}, PathCase{"ui/popups/PopUpManager.h", Layer::UI},
        PathCase{"gameroot/GameTemplates.h", Layer::Root}, PathCase{"tests/support/BattleFixture.h", std::nullopt},
        PathCase{"bench/battle_tick.cpp", std::nullopt}, PathCase{"app/corvane.cpp", std::nullopt},
        PathCase{"fuzz/memento_reader.cpp", std::nullopt}, PathCase{"engineering/Notes.h", std::nullopt},
        PathCase{"MapNode.h", std::nullopt}));

// A small checkout written file by file.
class IncludeScanTest : public testing::Test {
protected:
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = scratch / path;
        // An output stream creates the file but not its folders, so they have to exist first.
        fs::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a scan starts.
        std::ofstream(file) << text;
    }

    // The test framework builds a new fixture for each test, so no test sees files written by
    // another.
    ScratchFolder scratch;
};

TEST_F(IncludeScanTest, ReportsEachUpwardIncludeWithItsLineAndBothLayers) {
    Write("engine/core/Clock.h", "#pragma once\n");
    Write("simulation/Node.h", "#pragma once\n#include \"engine/core/Clock.h\"\n");
    Write("simulation/Node.cpp",
          "#include \"simulation/Node.h\"\n"
          "\n"
          "#include <vector>\n"
          "#include \"ai/Brain.h\"\n"
          "// #include \"ui/Drawing.h\"\n"
          "  #  include \"ui/Drawing.h\"\n");
    Write("ai/Brain.h", "#pragma once\n#include \"simulation/Node.h\"\n");
    Write("ui/Drawing.h", "#pragma once\n#include \"gameroot/Links.h\"\n");
    Write("gameroot/Links.h", "#pragma once\n#include \"tools/sim/Player.h\"\n#include \"ui/Drawing.h\"\n");
    Write("devtools/Version.cpp", "#include \"tools/sim/Player.h\"\n");
    Write("tools/sim/Player.h", "#pragma once\n#include \"gameroot/Links.h\"\n#include \"devtools/Version.h\"\n");
    // The tests folder has no layer, so its include of a tools header is no violation.
    Write("tests/ui/DrawingTest.cpp", "#include \"tools/sim/Player.h\"\n");
    // A text file is not a source, whatever it contains.
    Write("simulation/Readme.txt", "#include \"ui/Drawing.h\"\n");

    std::vector<std::string> described;
    for (const layers::UpwardInclude& include : layers::FindUpwardIncludes(scratch.Path())) {
        described.push_back(layers::Describe(include));
    }
    // Comparing the whole list pins the order too: by path, then by line.
    EXPECT_EQ(described, (std::vector<std::string>{
                             "devtools/Version.cpp:1: game includes tools/sim/Player.h (layer tools)",
                             "gameroot/Links.h:2: root includes tools/sim/Player.h (layer tools)",
                             "simulation/Node.cpp:4: simulation includes ai/Brain.h (layer ai)",
                             "simulation/Node.cpp:6: simulation includes ui/Drawing.h (layer ui)",
                             "ui/Drawing.h:2: ui includes gameroot/Links.h (layer root)",
                         }));
}

TEST_F(IncludeScanTest, ANameIsFirstLookedForBesideTheIncludingFile) {
    Write("ui/Drawing.h", "#pragma once\n");
    // "Drawing.h" does not lie beside this file. The one in ui/ must not be guessed from its bare
    // name, so no upward include is reported here.
    Write("ai/Brain.cpp", "#include \"Brain.h\"\n#include \"Drawing.h\"\n");
    // The second name is resolved from devtools/ and is expected back in the form
    // tools/sim/Player.h, without the "../".
    Write("devtools/Version.cpp", "#include \"Version.h\"\n#include \"../tools/sim/Player.h\"\n");
    Write("devtools/Version.h", "#pragma once\n");
    Write("tools/sim/Player.h", "#pragma once\n#include \"Shared.h\"\n");
    Write("tools/sim/Shared.h", "#pragma once\n");
    Write("ai/Brain.h", "#pragma once\n");
    Write("ui/Panel.cpp", "#include \"Drawing.h\"\n");
    // There is no common/ui/Drawing.h, so the name is taken from the root of the tree and points
    // up from common to ui.
    Write("common/Base.h", "#pragma once\n#include \"ui/Drawing.h\"\n");

    const std::vector<layers::UpwardInclude> found = layers::FindUpwardIncludes(scratch.Path());
    // The checks below index the list, so a wrong count has to end the test here.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].file, "common/Base.h");
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[0].included, "ui/Drawing.h");
    EXPECT_EQ(found[0].from, Layer::Common);
    EXPECT_EQ(found[0].to, Layer::UI);
    EXPECT_EQ(found[1].file, "devtools/Version.cpp");
    EXPECT_EQ(found[1].line, 2);
    EXPECT_EQ(found[1].included, "tools/sim/Player.h");
    EXPECT_EQ(found[1].from, Layer::Game);
    EXPECT_EQ(found[1].to, Layer::Tools);
}

TEST(LayeringTest, NoSourceIncludesAHigherLayer) {
    std::string violations;
    for (const layers::UpwardInclude& include : layers::FindUpwardIncludes(test_support::SourceTreePath())) {
        violations += layers::Describe(include) + "\n";
    }
    EXPECT_TRUE(violations.empty()) << "Includes that point to a higher layer:\n" << violations;
}

// The scan reads the real tree: the folders it walks exist, and it sees their includes.
TEST(LayeringTest, TheScanCoversEveryLayerFolderOfTheCheckout) {
    const fs::path root = test_support::SourceTreePath();
    for (const char* folder : {"engine", "common", "simulation", "ai", "flow", "ui", "gameroot", "devtools", "tools"}) {
        EXPECT_TRUE(fs::is_directory(root / folder)) << folder;
        // The results of separate LayerFolders() calls are compared as iterators, so each call has
        // to refer to the same container.
        EXPECT_NE(std::find(layers::LayerFolders().begin(), layers::LayerFolders().end(), folder),
                  layers::LayerFolders().end())
            << folder;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        // Names match whole, except for the leading dot. A new top folder with .h or .cpp files
        // therefore needs either a layer or an entry here.
        const bool outside = name == "tests" || name == "bench" || name == "fuzz" || name == "app" ||
                             name.starts_with(".") || name == "build" || name == "data" || name == "scripts" ||
                             name == "cmake";
        if (outside) continue;
        bool holdsSources = false;
        // One source file at any depth settles the question, so the walk stops at the first.
        for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
            const std::string extension = file.path().extension().string();
            if (extension == ".h" || extension == ".cpp") {
                holdsSources = true;
                break;
            }
        }
        if (holdsSources) {
            // The file x.h is made up: the folder in front of it is what decides the layer.
            EXPECT_TRUE(layers::LayerOfPath(name + "/x.h").has_value())
                << name << "/ holds sources but belongs to no layer";
        }
    }
}

}  // namespace

namespace {

// The drawing backend's files are found by name and their widget includes reported, whether
// named from the checkout or beside the file; other backend files and other folders may read
// widgets.
TEST_F(IncludeScanTest, TheDrawingBackendsWidgetIncludesAreFound) {
    Write("engine/widgets/Image.h", "#pragma once\n");
    Write("engine/sdl/SdlRenderer.cpp", "#include \"engine/sdl/SdlRenderer.h\"\n#include \"engine/widgets/Image.h\"\n");
    Write("engine/sdl/SdlRenderer.h", "#pragma once\n#include \"engine/drawing/DrawList.h\"\n");
    Write("engine/sdl/SdlPainter.h", "#pragma once\n\n  #  include \"../widgets/Image.h\"\n");
    Write("engine/sdl/SdlDrawBatch.cpp", "// #include \"engine/widgets/Image.h\"\n");
    // This file lies in the same folder as the renderer and is still left out, so the folder alone
    // does not make a file part of the check.
    Write("engine/sdl/SdlWindow.cpp", "#include \"engine/widgets/Image.h\"\n");
    Write("engine/drawing/DrawListBuilder.cpp", "#include \"engine/widgets/Image.h\"\n");

    EXPECT_EQ(backendincludes::FindWidgetIncludesOfDrawingBackend(scratch.Path()),
              (std::vector<std::string>{"engine/sdl/SdlPainter.h:3: engine/widgets/Image.h",
                                        "engine/sdl/SdlRenderer.cpp:2: engine/widgets/Image.h"}));
}

// Files under engine/ share one layer, so the upward scan says nothing about a backend file that
// includes a widget. This separate scan is what catches it.
TEST(LayeringTest, TheDrawingBackendReadsNoWidget) {
    std::string found;
    for (const std::string& include :
         backendincludes::FindWidgetIncludesOfDrawingBackend(test_support::SourceTreePath())) {
        found += include + "\n";
    }
    EXPECT_TRUE(found.empty()) << "The drawing backend includes widgets; it should paint the draw list:\n" << found;
}

}  // namespace
