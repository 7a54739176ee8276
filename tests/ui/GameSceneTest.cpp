/*
 * Loads the real battle and menu scenes by index and inspects what stands in them after one frame.
 * The first test looks for the camera, the interface and the drag controller, with and without a
 * star field template; the second follows the time scale into and out of a battle.
 * GameScenes::Register must run before a scene index is looked up or a scene loaded.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/ManagersContentSetup.h"
#include "common/SceneLabel.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "gameroot/GameScenes.h"
#include "ui/battle/BottomPanelController.h"
#include "ui/battle/GameUIInputController.h"
#include "ui/battle/LeftVerticalPanelController.h"
#include "ui/battle/TopPanelController.h"

namespace {

// Marks the star field a test registers in place of the real one.
class GameSceneBackgroundMark : public engine::Behaviour {};

// Returns -1 while there is no content setup, so callers assert that the index is at least 0
// before loading.
int SceneIndexOf(SceneLabel label) {
    const ManagersContentSetup* content = ManagersContentSetup::Instance();
    return content != nullptr ? content->GetSceneIndexByLabel(label) : -1;
}

TEST(GameSceneTest, TheBattleSceneHoldsTheCameraTheInterfaceAndTheDragController) {
    // Each pass gets a fresh engine, so the template registered in the second cannot reach the
    // first.
    for (bool withBackground : {false, true}) {
        engine::Engine engine;
        GameScenes::Register(engine);
        if (withBackground) {
            // Registered before the load, because the scene looks for this template while it is
            // being built.
            engine.GetTemplates().Register("StarFieldBackground",
                                           [](engine::Object& root) { root.AddComponent<GameSceneBackgroundMark>(); });
        }
        const int game = SceneIndexOf(SceneLabel::GAME);
        ASSERT_GE(game, 0);
        engine.GetScenes().LoadScene(game);
        engine.Tick();

        engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->GetObject().Name(), "Main Camera");
        EXPECT_FLOAT_EQ(camera->GetTransform().Position().z, -10.0f);
        EXPECT_NE(engine.FindObjectOfType<engine::EventSystem>(), nullptr);
        EXPECT_NE(engine.FindObjectOfType<engine::Canvas>(), nullptr);
        EXPECT_NE(engine.FindObjectOfType<TopPanelController>(), nullptr);
        EXPECT_NE(engine.FindObjectOfType<LeftVerticalPanelController>(), nullptr);
        EXPECT_NE(engine.FindObjectOfType<BottomPanelController>(), nullptr);
        GameUIInputController* drag = engine.FindObjectOfType<GameUIInputController>();
        ASSERT_NE(drag, nullptr);
        EXPECT_NE(drag->SpawnedSelectionLineVisualization(), nullptr);
        // The scene must pick up the star field when its template exists and still load without
        // it.
        EXPECT_EQ(engine.FindObjectOfType<GameSceneBackgroundMark>() != nullptr, withBackground);
    }
}

TEST(GameSceneTest, LoadingAndLeavingTheBattlePutTheGameSpeedBackToOne) {
    engine::Engine engine;
    GameScenes::Register(engine);
    const int game = SceneIndexOf(SceneLabel::GAME);
    const int menu = SceneIndexOf(SceneLabel::MAIN_MENU);
    ASSERT_GE(game, 0);
    ASSERT_GE(menu, 0);
    // A speed other than 1 is set first; otherwise the check after loading would pass without any
    // reset.
    engine.SetTimeScale(3.0f);
    engine.GetScenes().LoadScene(game);
    engine.Tick();
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1.0f);

    engine.FindObjectOfType<TopPanelController>()->StepGameSpeed(1);
    // Asserted so that the last speed check starts from 2 and really sees the menu put it back.
    ASSERT_FLOAT_EQ(engine.GetTime().timeScale, 2.0f);
    engine.GetScenes().LoadScene(menu);
    engine.Tick();
    EXPECT_FLOAT_EQ(engine.GetTime().timeScale, 1.0f);
    EXPECT_EQ(engine.FindObjectOfType<TopPanelController>(), nullptr);
}

}  // namespace
