#pragma once

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "flow/CameraManager.h"
#include "flow/InputManager.h"
#include "flow/SelectingManager.h"
#include "progression/PlayerManager.h"
#include "progression/TechnologyTreeManager.h"
#include "support/BattleFixture.h"
#include "ui/battle/BattleHudTemplates.h"
#include "ui/battle/BottomPanelController.h"
#include "ui/battle/GameUIInputController.h"
#include "ui/battle/LeftVerticalPanelView.h"
#include "ui/battle/TopPanelController.h"

// A battle with its interface, as the game scene holds it: the main camera, the event system,
// the input, selection and camera managers, the HUD and the drag controller over a battle with
// drawings (the nodes' circles are what a press hits), and a player who has unlocked every
// buyable mode in the technology tree. Add nodes, then Start(); the map stands
// still (no growth, no travel) unless asked to run, so charges read exactly.
class BattleHudFixture {
public:
    explicit BattleHudFixture(int computerParents = 2) : battle(computerParents, BattleFixture::Drawings::BATTLE) {
        engine::Engine& engine = battle.engine;
        cameraObject = engine.CreateObject("Main Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        events = engine.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Object* managers = engine.CreateObject("InputManagers");
        input = managers->AddComponent<InputManager>();
        selecting = managers->AddComponent<SelectingManager>();
        cameraManager = managers->AddComponent<CameraManager>();
        input->AttachEvents();
        selecting->AttachEvents();
        cameraManager->AttachEvents();
        engine::Object* progress = engine.CreateObject("ProgressManagers");
        player = progress->AddComponent<PlayerManager>();
        technologyTree = progress->AddComponent<TechnologyTreeManager>();
        for (NodeModeType mode : {NodeModeType::SLOWNING, NodeModeType::SPEED, NodeModeType::SUICIDE,
                                  NodeModeType::REPRODUCTION, NodeModeType::PARASITE, NodeModeType::SECOND_CHANCE}) {
            player->Wallet().AddUnlockedMode(mode);
        }
        backend = dynamic_cast<engine::HeadlessInputBackend*>(&engine.GetInputBackend());
        battle.map->SetTimeCountingQuery([this] { return mapRuns; });
    }

    ~BattleHudFixture() {
        cameraManager->DetachEvents();
        selecting->DetachEvents();
        input->DetachEvents();
    }

    // Starts the battle and builds the interface.
    void Start() {
        battle.StartBattle();
        BattleHudTemplates::Register(battle.engine.GetTemplates());
        hud = battle.engine.Instantiate(BattleHudTemplates::kBattleHud);
        dragObject = battle.engine.Instantiate(BattleHudTemplates::kGameUIInput);
        battle.Frames(2);
    }

    engine::Vector2 ScreenOf(int node) const { return camera->WorldToScreenPoint(battle.Node(node).MapPostion()); }
    engine::Vector2 ScreenOfWorld(float x, float y) const { return camera->WorldToScreenPoint({x, y, 0.0f}); }
    engine::Vector3 WorldOfScreen(engine::Vector2 screen) const { return camera->ScreenToWorldPoint(screen); }

    // Mouse actions, each followed by one frame.
    void Press(engine::Vector2 at) {
        backend->QueueMouseMove(at);
        backend->QueueMouseButton(engine::PointerButton::Left, true, at);
        battle.Frames(1);
    }
    void MoveTo(engine::Vector2 at) {
        backend->QueueMouseMove(at);
        battle.Frames(1);
    }
    void Release(engine::Vector2 at) {
        backend->QueueMouseMove(at);
        backend->QueueMouseButton(engine::PointerButton::Left, false, at);
        battle.Frames(1);
    }
    void RightClick(engine::Vector2 at) {
        backend->QueueMouseButton(engine::PointerButton::Right, true, at);
        backend->QueueMouseButton(engine::PointerButton::Right, false, at);
        battle.Frames(1);
    }
    void Key(engine::KeyCode key) {
        backend->QueueGameKey({key});
        battle.Frames(1);
    }
    // A press and release on an interface rectangle, through the event system only.
    void ClickRect(const engine::RectTransform& rect) {
        backend->QueueClick(rect.ScreenRect().Center());
        battle.Frames(1);
    }

    template <class T>
    T* Find() const {
        return battle.engine.FindObjectOfType<T>();
    }
    GameUIInputController* Drag() const { return Find<GameUIInputController>(); }

    BattleFixture battle;
    bool mapRuns = false;
    engine::Object* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::EventSystem* events = nullptr;
    InputManager* input = nullptr;
    SelectingManager* selecting = nullptr;
    CameraManager* cameraManager = nullptr;
    PlayerManager* player = nullptr;
    TechnologyTreeManager* technologyTree = nullptr;
    engine::HeadlessInputBackend* backend = nullptr;
    engine::Object* hud = nullptr;
    engine::Object* dragObject = nullptr;
};
