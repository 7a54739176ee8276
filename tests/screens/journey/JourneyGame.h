#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/CommonExtensions.h"
#include "common/ManagersContentSetup.h"
#include "content/TutorialSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/Prefs.h"
#include "engine/headless/HeadlessInputBackend.h"
#include "engine/input/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "flow/GameEventsManager.h"
#include "flow/GameManager.h"
#include "flow/TimeManager.h"
#include "gameroot/GameScenes.h"
#include "scenarios/ScenariosContentSettings.h"
#include "scenarios/ScenariosManager.h"
#include "simulation/MapManager.h"
#include "support/PointerOrders.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "ui/framework/ButtonBase.h"
#include "ui/menu/CarouselScreen.h"
#include "ui/menu/MainMenuCarouselController.h"
#include "ui/menu/MainMenuCenterView.h"
#include "ui/popups/PopUpManager.h"
#include "ui/tutorial/TutorialPopUpController.h"
#include "ui/tutorial/TutorialPopUpView.h"

namespace journey {

// A new player's data and config folders, kept across the restarts of one test. The player's
// system speaks English, so the game starts in English.
struct PlayerFolders {
    PlayerFolders() {
        environment.Set("CORVANE_DATA_HOME", (folder / "data").string());
        environment.Set("CORVANE_CONFIG_HOME", (folder / "config").string());
        environment.Set("LC_ALL", "en_US.UTF-8");
    }
    ScratchFolder folder;
    ScopedEnvironment environment;
};

// How the player points, and at what window: with the mouse or, as on a touch screen, with a
// finger; the interface keeps its shape and is letterboxed in a window of another shape.
struct Pointer {
    const char* name;
    bool fingers;
    engine::Vector2 window;
};

// One start of the shipped game, from its start-up scene, on the player's folders; a restart is
// a new one on the same folders. Everything the player does goes through the headless input:
// taps and holds on the widgets where they are drawn, drags between nodes, keys.
class JourneyGame {
public:
    explicit JourneyGame(const Pointer& pointer) : fingers(pointer.fingers) {
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
        TutorialSettings::ResetInstance();
        // A new process reads the preferences file afresh.
        engine::Prefs::Default().Reload();
        engine = std::make_unique<engine::Engine>();
        engine->SetScreenSize(pointer.window);
        GameScenes::Register(*engine);
        input = dynamic_cast<engine::HeadlessInputBackend*>(&engine->GetInputBackend());
        engine->GetScenes().LoadScene(GameScenes::kStartupSceneIndex);
    }
    // The window closed: the game hears it quit, then the process ends.
    ~JourneyGame() {
        engine->RequestQuit();
        engine.reset();
        ManagersContentSetup::ResetInstance();
        ScenariosContentSettings::ResetInstance();
        TutorialSettings::ResetInstance();
    }
    JourneyGame(const JourneyGame&) = delete;
    JourneyGame& operator=(const JourneyGame&) = delete;

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) engine->Tick();
    }
    bool RunUntil(const std::function<bool()>& done, int limit = 60 * 40) {
        for (int frame = 0; frame < limit; ++frame) {
            if (done()) return true;
            engine->Tick();
        }
        return done();
    }

    static SceneLabel Scene() {
        const GameManager* game = GameManager::Instance();
        return game != nullptr ? game->ActualSetScene() : SceneLabel::NO_SET;
    }
    static bool InBattle(const std::string& folder) {
        const ScenariosManager* scenarios = ScenariosManager::Instance();
        return Scene() == SceneLabel::GAME && scenarios != nullptr && scenarios->IsBattleRunning() &&
               scenarios->CurrentScenarioDirectoryName() == folder;
    }
    static PopUpController* CurrentPopUp() {
        const PopUpManager* popUps = PopUpManager::Instance();
        return popUps != nullptr ? popUps->CurrentPopUp() : nullptr;
    }
    static PopUpController* OverlapPopUp() {
        const PopUpManager* popUps = PopUpManager::Instance();
        return popUps != nullptr ? popUps->OverlapPopUp() : nullptr;
    }
    template <class T>
    static T* Current() {
        return dynamic_cast<T*>(CurrentPopUp());
    }
    static bool ClockCounts() {
        const TimeManager* time = TimeManager::Instance();
        return time != nullptr && time->IsTimeCounting();
    }

    static bool Shown(const CarouselScreen* screen) {
        return screen != nullptr && screen->GetObject().ActiveInHierarchy();
    }
    // The menu's strip rests on that screen, the others hidden.
    static bool MenuRestsOn(MainMenuCarouselController::ScreenType type) {
        const MainMenuCarouselController* carousel = MainMenuCarouselController::Instance();
        if (Scene() != SceneLabel::MAIN_MENU || carousel == nullptr || carousel->IsInTransition() ||
            carousel->SelectedScreen() != type) {
            return false;
        }
        int shown = 0;
        for (const CarouselScreen* screen : {carousel->centerScreeen, carousel->rightScreeen, carousel->leftScreeen}) {
            if (Shown(screen)) ++shown;
        }
        return shown == 1 && Shown(carousel->GetScreen(type));
    }
    MainMenuCenterView* Center() const { return engine->FindObjectOfType<MainMenuCenterView>(); }

    // Waits for the main menu, resting on its centre screen with no pop-up over it.
    void ReachMenu() {
        ASSERT_TRUE(RunUntil([] { return MenuRestsOn(MainMenuCarouselController::ScreenType::MAIN_SCREEN); }))
            << "the main menu opens on its centre screen";
        Frames(30);
        ASSERT_NE(Center(), nullptr);
    }

    // The widget is on screen and not faded out (a dimmed, unusable button still shows).
    static bool Seen(const engine::Component& widget) {
        return widget.GetObject().ActiveInHierarchy() && engine::CanvasGroup::EffectiveAlpha(widget.GetObject()) > 0.5f;
    }

    // The widget is what the pointer hits at that reference point: it or one of its children is
    // the top-most rectangle there, inside the window (which reaches past the reference screen
    // when it is not 16:9).
    bool OnTop(const engine::Component& widget, engine::Vector2 at) const {
        const engine::UIRect window = engine::Canvas::WindowArea(engine->ScreenSize());
        if (!window.Contains(at)) return false;
        auto* events = engine->FindObjectOfType<engine::EventSystem>();
        const engine::RectTransform* hit = events != nullptr ? events->Raycast(at) : nullptr;
        for (const engine::Object* object = hit != nullptr ? &hit->GetObject() : nullptr; object != nullptr;
             object = object->Parent()) {
            if (object == &widget.GetObject()) return true;
        }
        return false;
    }
    // The window pixel where the player sees a reference point of the interface.
    engine::Vector2 ToWindow(engine::Vector2 reference) const {
        const engine::Vector2 size = engine::RectTransform::kReferenceSize;
        const engine::Vector2 window = engine->ScreenSize();
        const float scale = std::min(window.x / size.x, window.y / size.y);
        return {reference.x * scale + (window.x - size.x * scale) * 0.5f,
                reference.y * scale + (window.y - size.y * scale) * 0.5f};
    }
    static engine::Vector2 CentreOf(const engine::Component& widget) {
        return widget.GetObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }

    // A click in the middle of a widget, where the player sees it, then a few frames for the
    // button's release. The widget must be on screen and on top there.
    void Tap(const engine::Component& widget) {
        ASSERT_TRUE(Seen(widget)) << widget.GetObject().Name() << " is not on screen";
        ASSERT_TRUE(OnTop(widget, CentreOf(widget))) << widget.GetObject().Name() << " is covered or off screen";
        const engine::Vector2 at = ToWindow(CentreOf(widget));
        if (fingers) {
            input->QueueFinger(engine::PointerInput::Kind::Down, kFingerId, at);
            Frames(1);
            input->QueueFinger(engine::PointerInput::Kind::Up, kFingerId, at);
        } else {
            input->QueueMouseMove(at);
            input->QueueClick(at);
        }
        Frames(3);
    }
    // A press on the widget held for the seconds given, then let go.
    void Hold(const engine::Component& widget, float seconds) {
        ASSERT_TRUE(Seen(widget)) << widget.GetObject().Name() << " is not on screen";
        ASSERT_TRUE(OnTop(widget, CentreOf(widget))) << widget.GetObject().Name() << " is covered or off screen";
        const engine::Vector2 at = ToWindow(CentreOf(widget));
        if (fingers) {
            input->QueueFinger(engine::PointerInput::Kind::Down, kFingerId, at);
        } else {
            input->QueueMouseMove(at);
            input->QueueMouseButton(engine::PointerButton::Left, true, at);
        }
        Frames(static_cast<int>(seconds * 60.0f + 0.5f));
        if (fingers) {
            input->QueueFinger(engine::PointerInput::Kind::Up, kFingerId, at);
        } else {
            input->QueueMouseButton(engine::PointerButton::Left, false, at);
        }
        Frames(3);
    }
    void Key(engine::KeyCode key) {
        input->QueueGameKey({key});
        Frames(1);
    }

    // Taps the menu's button and waits until the strip rests on the screen it leads to.
    void SlideWith(const ButtonBase* button, MainMenuCarouselController::ScreenType to) {
        ASSERT_NE(button, nullptr);
        ASSERT_NO_FATAL_FAILURE(Tap(*button));
        ASSERT_TRUE(RunUntil([to] { return MenuRestsOn(to); }, 60 * 3)) << "the strip slid to the screen";
    }

    // Plays the running battle to its end by dragging the player's order about once a second.
    // Returns whether the player won.
    bool PlayToTheEnd(int* orders = nullptr) {
        bool won = false;
        bool lost = false;
        GameEventsManager* events = GameEventsManager::Instance();
        if (events == nullptr) return false;
        events->OnPlayerWinScenario.Subscribe(&won, [&won](float) { won = true; });
        events->OnPlayerLooseScenario.Subscribe(&lost, [&lost] { lost = true; });
        int sent = 0;
        for (int round = 0; round < 600 && !won && !lost; ++round) {
            const MapManager* map = MapManager::Instance();
            const MapNode* sender = nullptr;
            const MapNode* target = nullptr;
            if (map != nullptr && pointerorders::PickOrder(*map, sender, target)) {
                const int before = sender->Values().ChargeValue();
                if (!pointerorders::DragBetween(*engine, *sender, *target, fingers)) break;
                if (!won && !lost && sender->Values().ChargeValue() < before) ++sent;
            }
            for (int frame = 0; frame < 50 && !won && !lost; ++frame) engine->Tick();
        }
        events->OnPlayerWinScenario.Unsubscribe(&won);
        events->OnPlayerLooseScenario.Unsubscribe(&lost);
        if (orders != nullptr) *orders = sent;
        return won && !lost;
    }

    // The tutorial on screen is of that kind; the player reads it to its last page with the
    // next button, the page number following, and closes it there.
    void ReadTutorialToTheEnd(TutorialType expected) {
        auto* tutorial = Current<TutorialPopUpController>();
        ASSERT_NE(tutorial, nullptr) << "a tutorial is shown";
        EXPECT_EQ(tutorial->CurrentModel()->CurrentTutorialType(), expected);
        Frames(30);
        TutorialPopUpView* view = tutorial->CurrentView();
        const auto pages = static_cast<int>(view->Pages().size());
        ASSERT_GT(pages, 1) << "a tutorial of several pages";
        for (int page = 1; page < pages; ++page) {
            EXPECT_EQ(view->pageNumberText->GetText(), std::to_string(page) + "/" + std::to_string(pages));
            EXPECT_FALSE(view->closeBtn->GetObject().ActiveInHierarchy()) << "page " << page;
            ASSERT_NO_FATAL_FAILURE(Tap(*view->nextPageBtn));
            Frames(20);
        }
        EXPECT_EQ(view->pageNumberText->GetText(), std::to_string(pages) + "/" + std::to_string(pages));
        EXPECT_FALSE(view->nextPageBtn->GetObject().ActiveInHierarchy()) << "the last page has no next button";
        ASSERT_NO_FATAL_FAILURE(Tap(*view->closeBtn));
        ASSERT_TRUE(RunUntil([] { return Current<TutorialPopUpController>() == nullptr; }, 60))
            << "the close button closes the tutorial";
        Frames(20);
    }

    // The label the player reads on a button.
    static std::string LabelOf(const engine::Component* button) {
        const auto* text = button->GetObject().GetComponentInChildren<engine::Text>(true);
        return text != nullptr ? text->GetText() : "(no label)";
    }
    // A text with its line breaks read as spaces.
    static std::string OneLine(std::string text) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        return text;
    }
    static std::string Localized(const std::string& key) { return CommonExtensions::Localize(key); }

    std::unique_ptr<engine::Engine> engine;
    engine::HeadlessInputBackend* input = nullptr;
    // Taps, holds and drags with a finger instead of the mouse.
    const bool fingers;

private:
    static constexpr std::int64_t kFingerId = 5;
};

inline auto Pointers() {
    return ::testing::Values(Pointer{"Mouse", false, {1920.0f, 1080.0f}},
                             Pointer{"SmallWindow", false, {1280.0f, 720.0f}},
                             Pointer{"FingerOnAPhone", true, {2400.0f, 1080.0f}});
}
inline std::string PointerName(const ::testing::TestParamInfo<Pointer>& info) { return info.param.name; }
inline void PrintTo(const Pointer& pointer, std::ostream* out) { *out << pointer.name; }

}  // namespace journey
