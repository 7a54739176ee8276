#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/ManagersContentSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/input/Input.h"
#include "engine/widgets/RectTransform.h"
#include "flow/GameManager.h"
#include "gameroot/GameScenes.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "ui/popups/PopUpManager.h"

namespace menutest {

inline const engine::RectTransform& RectOf(const engine::Component* widget) {
    return *widget->GetObject().GetComponent<engine::RectTransform>();
}

// The shipped game started from its start-up scene on data and config folders of the test's
// own, optionally straight into a scenario. Files can be put into the game-save folder before
// the start.
class MenuGameRun {
public:
    explicit MenuGameRun(const std::string& startScenario = {}) {
        environment_.Set("CORVANE_DATA_HOME", DataFolder().string());
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config").string());
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
        GameScenes::SetStartScenario(startScenario);
        GameScenes::Register(engine);
        input = dynamic_cast<engine::HeadlessInputBackend*>(&engine.GetInputBackend());
    }
    ~MenuGameRun() {
        GameScenes::SetStartScenario({});
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
    }

    std::filesystem::path DataFolder() const { return folder_ / "data"; }
    std::filesystem::path SaveFolder() const { return DataFolder() / "GameSave"; }

    void Start() { engine.GetScenes().LoadScene(GameScenes::kStartupSceneIndex); }

    // Ticks until done() holds; false when it never does within the limit.
    bool RunUntil(const std::function<bool()>& done, int limit = 60 * 40) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            engine.Tick();
        }
        return done();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick();
    }

    static SceneLabel Scene() {
        const GameManager* game = GameManager::Instance();
        return game != nullptr ? game->ActualSetScene() : SceneLabel::NO_SET;
    }
    static bool InBattle() {
        const ScenariosManager* scenarios = ScenariosManager::Instance();
        return Scene() == SceneLabel::GAME && scenarios != nullptr && scenarios->IsBattleRunning();
    }
    static PopUpManager& PopUps() { return *PopUpManager::Instance(); }
    template <class T>
    static T* Current() {
        return dynamic_cast<T*>(PopUpManager::Instance()->CurrentPopUp());
    }

    // A click on the centre of a rectangle, then enough frames for a button's release.
    void Click(const engine::RectTransform& rect) {
        input->QueueClick(rect.ScreenRect().Center());
        Frames(2);
    }
    void Key(engine::KeyCode key) {
        input->QueueGameKey({key});
        Frames(1);
    }

    engine::Engine engine;
    engine::HeadlessInputBackend* input = nullptr;

private:
    ScratchFolder folder_;
    ScopedEnvironment environment_;
};

}  // namespace menutest
