#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/UILayoutFiles.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/widgets/RectTransform.h"
#include "flow/GameManager.h"
#include "progression/PlayerManager.h"
#include "scenarios/ScenariosContentSettings.h"
#include "ui/UITestSupport.h"
#include "ui/framework/UITemplates.h"
#include "ui/menu/LvlSelectTemplates.h"
#include "ui/menu/MainMenuLvlSelectController.h"
#include "ui/menu/MainMenuLvlSelectTopPanel.h"
#include "ui/popups/PopUpManager.h"

namespace lvltest {

using Corvane::GUI::LvlSelect::MainMenuLvlSelectController;
using Corvane::GUI::LvlSelect::MainMenuLvlSelectView;
using Corvane::GUI::LvlSelect::ScenarioUIElement;
using Corvane::GUI::LvlSelect::ScenarioUIRow;

// Scenario n: folder "ScenarioNN", name key "SCENARIO_NAME_NN", id 3000 + n.
inline ScenarioInfo NumberedScenario(int no) {
    ScenarioInfo info(fmt::format("Scenario{:02}", no), fmt::format("SCENARIO_NAME_{:02}", no), 3000 + no);
    info.SetOrderNo(no);
    return info;
}

inline ScenariosContentSettings NumberedCatalogue(int count) {
    ScenariosContentSettings catalogue;
    for (int no = 1; no <= count; ++no) catalogue.AddScenario(NumberedScenario(no));
    return catalogue;
}

// Puts a catalogue in place of the shipped one for the fixture's life.
struct CatalogueOverride {
    explicit CatalogueOverride(ScenariosContentSettings catalogue) {
        ScenariosContentSettings::SetOverride(std::move(catalogue));
    }
    ~CatalogueOverride() { ScenariosContentSettings::SetOverride(std::nullopt); }
    CatalogueOverride(const CatalogueOverride&) = delete;
    CatalogueOverride& operator=(const CatalogueOverride&) = delete;
};

// The level select screen on a canvas of the reference size, with the player's record, the
// pop-up manager and a game manager. There is no scenario manager, so the game manager logs
// which load it was asked for instead of loading.
class LvlSelectScreen {
public:
    static constexpr const char* kStartLog = "the scenario {0} cannot be loaded";
    static constexpr const char* kResumeLog = "no saved battle can be resumed";

    // The screens' layouts are read through `layouts` when given, else from the shipped data.
    explicit LvlSelectScreen(ScenariosContentSettings catalogue = NumberedCatalogue(12), bool withPlayer = true,
                             std::shared_ptr<UILayoutFiles> layouts = {})
        : catalogue_(std::move(catalogue)) {
        UITemplates::Register(engine.GetTemplates(), std::move(layouts));
        screen.emplace(engine);
        popUps = engine.Instantiate(PopUpManager::kTypeName)->GetComponent<PopUpManager>();
        if (withPlayer) player = engine.CreateObject("PlayerManager")->AddComponent<PlayerManager>();
        engine.CreateObject("GameManager")->AddComponent<GameManager>();
        root = engine.Instantiate(LvlSelectTemplates::kLvlSelectScreen, screen->canvas);
        controller = root->GetComponent<MainMenuLvlSelectController>();
        view = root->GetComponent<MainMenuLvlSelectView>();
        header = root->GetComponentInChildren<MainMenuLvlSelectTopPanel>();
        engine.Tick();
    }

    PlayerData::PlayerWallet& Wallet() { return player->Wallet(); }
    int CatalogueSize() const {
        return static_cast<int>(ScenariosContentSettings::Instance().ScenariosCollection().size());
    }

    // Focuses the screen and runs frames until every row is built and the header refreshed.
    void Open() {
        controller->FocusScreen();
        uitest::RunFrames(engine, CatalogueSize() + 2);
    }
    ScenarioUIRow& Row(int index) { return *view->SpawnedRowsCollection.at(static_cast<std::size_t>(index)); }
    ScenarioUIElement& Element(int index) { return *Row(index).scenarioElement; }
    engine::UIRect NodeRect(int index) {
        return Element(index).button->GetComponent<engine::RectTransform>()->ScreenRect();
    }
    const engine::RectTransform& Viewport() const {
        return *view->scenariosContent->GetObject().Parent()->GetComponent<engine::RectTransform>();
    }
    std::string StarsText() const { return header->starsInfo->GetText(); }
    static std::string StartLine(const std::string& directory) {
        return fmt::format(fmt::runtime(kStartLog), directory);
    }

private:
    CatalogueOverride catalogue_;

public:
    engine::Engine engine;
    std::optional<uitest::UIScreen> screen;
    PopUpManager* popUps = nullptr;
    PlayerManager* player = nullptr;
    engine::Object* root = nullptr;
    MainMenuLvlSelectController* controller = nullptr;
    MainMenuLvlSelectView* view = nullptr;
    MainMenuLvlSelectTopPanel* header = nullptr;
};

}  // namespace lvltest
