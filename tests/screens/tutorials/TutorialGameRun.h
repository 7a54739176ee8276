#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/ManagersContentSetup.h"
#include "content/TutorialManager.h"
#include "content/TutorialSettings.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "flow/GameManager.h"
#include "flow/TimeManager.h"
#include "gameroot/GameScenes.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "ui/popups/PopUpManager.h"
#include "ui/tutorial/TutorialPopUpController.h"

namespace tutorialtest {

// The player's folders, kept across the runs of one test (a restart is a new run on them).
struct PlayerFolders {
    PlayerFolders() {
        environment.Set("CORVANE_DATA_HOME", (folder / "data").string());
        environment.Set("CORVANE_CONFIG_HOME", (folder / "config").string());
    }
    ScratchFolder folder;
    ScopedEnvironment environment;
};

// The shipped game as one process runs it, from the start-up scene, on the given folders. A
// battle is entered as the menu's list enters it, so the tutorials are on.
class GameRun {
public:
    GameRun() {
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
        TutorialSettings::ResetInstance();
        engine = std::make_unique<engine::Engine>();
        GameScenes::Register(*engine);
        engine->GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
    }
    ~GameRun() {
        engine->RequestQuit();
        engine.reset();
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool RunUntil(const std::function<bool()>& done, int limit = 60 * 40) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            engine->Tick();
        }
        return done();
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) engine->Tick();
    }
    static SceneLabel Scene() {
        const GameManager* game = GameManager::Instance();
        return game != nullptr ? game->ActualSetScene() : SceneLabel::NO_SET;
    }
    bool ToMenu() {
        if (Scene() != SceneLabel::MAIN_MENU && Scene() != SceneLabel::NO_SET) GameManager::Instance()->LoadMenuScene();
        return RunUntil([] { return Scene() == SceneLabel::MAIN_MENU; });
    }
    // Into the battle of an official scenario, then a second for the pop-ups to settle.
    bool ToBattle(const std::string& folder) {
        if (!ToMenu()) return false;
        GameManager::Instance()->LoadGameScene(folder, false);
        const bool started = RunUntil([&folder] {
            const ScenariosManager* scenarios = ScenariosManager::Instance();
            return Scene() == SceneLabel::GAME && scenarios->IsBattleRunning() &&
                   scenarios->CurrentScenarioDirectoryName() == folder;
        });
        Frames(60);
        return started;
    }

    // The tutorial pop-up on screen, or none.
    static TutorialPopUpController* ShownTutorial() {
        const PopUpManager* popUps = PopUpManager::Instance();
        return popUps != nullptr ? dynamic_cast<TutorialPopUpController*>(popUps->CurrentPopUp()) : nullptr;
    }
    // Tutorial pop-ups on screen or waiting.
    static int TutorialPopUpCount() {
        const PopUpManager* popUps = PopUpManager::Instance();
        int count = ShownTutorial() != nullptr ? 1 : 0;
        for (PopUpController* queued : popUps->PopUpsQueue()) {
            if (dynamic_cast<TutorialPopUpController*>(queued) != nullptr && queued != ShownTutorial()) ++count;
        }
        return count;
    }
    static bool ClockCounts() { return TimeManager::Instance()->IsTimeCounting(); }

    // A tap on the button where the player sees it, through the engine's input.
    void Tap(const engine::Button& button) {
        auto* input = dynamic_cast<engine::HeadlessInputBackend*>(&engine->GetInputBackend());
        ASSERT_NE(input, nullptr);
        const auto* rect = button.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        input->QueueClick(rect->ScreenRect().Center());
        Frames(2);
    }
    // Leads the shown tutorial to its last page with the next button and closes it there.
    void FinishShownTutorial() {
        TutorialPopUpController* popUp = ShownTutorial();
        ASSERT_NE(popUp, nullptr);
        TutorialPopUpView* view = popUp->CurrentView();
        for (int page = 0; page < 20 && view->nextPageBtn->GetObject().ActiveInHierarchy(); ++page) {
            Tap(*view->nextPageBtn);
        }
        ASSERT_TRUE(view->closeBtn->GetObject().ActiveInHierarchy());
        Tap(*view->closeBtn);
        Frames(30);
    }

    std::unique_ptr<engine::Engine> engine;
};

}  // namespace tutorialtest
