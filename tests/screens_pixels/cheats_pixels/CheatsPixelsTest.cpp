#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "screens_pixels/PixelTestWindow.h"

#include "devtools/GameCheats.h"
#include "devtools/KAPCheatsBuild.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/widgets/RectTransform.h"
#include "screens/menupopups/MenuGameRun.h"
#include "support/ScopedEnvironment.h"
#include "support/SourceTree.h"
#include "support/TestOutput.h"
#include "ui/cheats/CheatCategoryPanelElement.h"
#include "ui/cheats/CheatsMenuView.h"

namespace {

// The cheats menu over a battle, with the connections' values shown, drawn offscreen; the
// pictures are kept under the build's test output.
TEST(CheatsPixelsTest, TheMenuAndTheConnectionValuesAreDrawnOverTheBattle) {
    KAPCheatsBuild::SetEnabledForThisRun(true);
    ScopedEnvironment environment;
    {
        // The window outlives the game run, whose renderer closes its fonts while the window's
        // text library is still open.
        std::unique_ptr<engine::SdlWindow> window = pixeltest::OpenWindow(environment, 1280, 720);
        ASSERT_TRUE(window->IsOpen()) << window->Error();
        menutest::MenuGameRun run("Scenario01");
        auto drawing = std::make_unique<engine::SdlRenderer>(
            *window, std::filesystem::path(test_support::SourceTreePath()) / "data");
        engine::SdlRenderer* renderer = drawing.get();
        renderer->SetCaptureEveryFrame(false);
        run.engine.SetRenderer(std::move(drawing));
        window->PublishSize(run.engine);
        run.Start();
        ASSERT_TRUE(run.RunUntil([] { return menutest::MenuGameRun::InBattle(); }));
        run.Frames(30);
        GameCheats::ToggleConnectionsValuesCheat();
        run.Key(engine::KeyCode::F2);
        run.Frames(2);
        auto* menu = run.engine.FindObjectOfType<CheatsMenuView>();
        ASSERT_NE(menu, nullptr);
        ASSERT_GE(menu->Panels().size(), 3u);
        menu->Panels()[1]->SetOpen(true);
        menu->Panels()[2]->SetOpen(true);
        run.Frames(2);
        renderer->CaptureNextFrame();
        run.Frames(1);
        const std::filesystem::path folder = test_support::TestOutputFolder("cheats_pixels");
        EXPECT_TRUE(renderer->SaveCapture(folder / "cheats_menu.png"));
    }
    KAPCheatsBuild::SetEnabledForThisRun(false);
}

}  // namespace
