#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/UILayoutFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/SettingsReader.h"
#include "engine/widgets/RectTransform.h"
#include "progression/PlayerManager.h"
#include "progression/TechnologyTreeManager.h"
#include "progression/TechnologyTreeSettings.h"
#include "services/IAdvertProvider.h"
#include "services/MobileServicesManager.h"
#include "support/LanguageFixture.h"
#include "ui/UITestSupport.h"
#include "ui/menu/MainMenuTechnologyTreeController.h"
#include "ui/menu/MainMenuTechnologyTreeTopPanel.h"
#include "ui/menu/MainMenuTechnologyTreeView.h"
#include "ui/menu/TechnologyTreeTemplates.h"
#include "ui/menu/UpgradeInfoBox.h"
#include "ui/menu/UpgradeVisualizationElement.h"
#include "ui/menu/UpgradesTreePanelController.h"
#include "ui/menu/UpgradesTreePanelView.h"

namespace treescreen {

constexpr int kRootA = 10;
constexpr int kRootB = 20;
constexpr int kChildC = 30;
constexpr int kGrandchildD = 40;
// Its parents are A and C: it belongs to C's children's generation, not to A's.
constexpr int kLateE = 50;

inline nlohmann::json SmallTreeUpgrade(int id, std::vector<int> parents, nlohmann::json effects) {
    return {{"upgradeId", id},
            {"nameKey", "GUI_TEST_NAME_" + std::to_string(id)},
            {"iconName", "Star"},
            {"requiredUpgradesIds", parents},
            {"effects", effects}};
}

// Roots A and B, C a child of both, D a child of C, E a child of A and C. A raises attack by
// 7.5 % and charge capacity by 4.
inline TechnologyTree::TechnologyTreeSettings SmallTree() {
    const nlohmann::json file = {
        {"startingModes", {"DEFEND"}},
        {"icons", {{{"name", "Star"}, {"sprite", "Upgrades/Attack"}}}},
        {"effects",
         {{{"effectTypeName", "ChangeAttackPercentUpgradeEffect"}, {"infoKey", "GUI_TEST_ATTACK"}},
          {{"effectTypeName", "ChangeChargeCapacityUpgradeEffect"}, {"infoKey", "GUI_TEST_CAPACITY"}}}},
        {"generations",
         {{SmallTreeUpgrade(kRootA, {},
                            {{{"type", "ChangeAttackPercentUpgradeEffect"}, {"attackPercentValue", 7.5}},
                             {{"type", "ChangeChargeCapacityUpgradeEffect"}, {"capacityValue", 4}}}),
           SmallTreeUpgrade(kRootB, {}, nlohmann::json::array())},
          {SmallTreeUpgrade(kChildC, {kRootA, kRootB}, nlohmann::json::array())},
          {SmallTreeUpgrade(kGrandchildD, {kChildC}, nlohmann::json::array()),
           SmallTreeUpgrade(kLateE, {kRootA, kChildC}, nlohmann::json::array())}}}};
    engine::SettingsReader reader(file, "SmallTree.json");
    return TechnologyTree::TechnologyTreeSettings::Read(reader);
}

// An advert network whose every rewarded advert is watched to the end at once.
class CompletingAdverts : public IAdvertProvider {
public:
    bool IsRewardedAdReady() const override { return true; }
    void ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onSkipped) override {
        static_cast<void>(onSkipped);
        if (onCompleted) onCompleted();
    }
    bool IsInterstitialAdReady() const override { return true; }
    void ShowInterstitialAd(std::function<void()> onClosed) override {
        if (onClosed) onClosed();
    }
};

// An advert network that has no rewarded advert to show right now.
class NotReadyAdverts : public IAdvertProvider {
public:
    bool IsRewardedAdReady() const override { return false; }
    void ShowRewardedAd(std::function<void()> onCompleted, std::function<void()> onSkipped) override {
        static_cast<void>(onCompleted);
        if (onSkipped) onSkipped();
    }
    bool IsInterstitialAdReady() const override { return false; }
    void ShowInterstitialAd(std::function<void()> onClosed) override {
        if (onClosed) onClosed();
    }
};

// The technology-tree screen on a headless engine with an event system, texts in English, the
// player's managers and a tree: the small one above, or the shipped one. Set the wallet up,
// then Focus() builds the tree as the menu does when the screen slides in. Without the player's
// managers the screen shows the shipped tree.
class TreeScreenFixture {
public:
    enum class Tree { SMALL, SHIPPED };
    enum class Player { PRESENT, ABSENT };

    // The layouts and the theme come from `layouts` when given, else from the shipped data/UI.
    explicit TreeScreenFixture(Tree treeKind = Tree::SMALL, Player playerKind = Player::PRESENT,
                               std::shared_ptr<UILayoutFiles> layouts = {})
        : ui(texts.engine) {
        texts.AddTexts("TreeScreenTest.txt",
                       {"GUI_TEST_NAME_10;Ulepszenie A;Upgrade A;Verbesserung A;Amélioration A",
                        "GUI_TEST_ATTACK;Atak {0}%;Attack {0}%;Angriff {0} %;Attaque {0} %",
                        "GUI_TEST_CAPACITY;Pojemność {0};Capacity {0};Kapazität {0};Capacité {0}",
                        "GUI_UPGRADE_LOCK;Zablokowane;Locked;Gesperrt;Verrouillé",
                        "GUI_UPGRADE_HOLD_BUY;Przytrzymaj;Hold to buy;Halten;Maintenir",
                        "GUI_UPGRADE_OWNED;Posiadane;Owned;Im Besitz;Acquis",
                        "GUI_AVAILABLE_UPGRADES;Punkty: {0};Upgrade points: {0};Punkte: {0};Points : {0}",
                        "GUI_TREE_PRICE;Cena: {0} K;Price: {0} K;Preis: {0} K;Prix : {0} K",
                        "GUI_TREE_K_POINTS;Punkty K: {0};K-points: {0};K-Punkte: {0};Points K : {0}"});
        texts.StartManager(Language::EN);
        if (playerKind == Player::PRESENT) {
            engine::Object* managers = Engine().CreateObject("Managers");
            player = managers->AddComponent<PlayerManager>();
            technologyTree = managers->AddComponent<TechnologyTreeManager>();
            if (treeKind == Tree::SMALL) {
                tree = SmallTree();
                technologyTree->SetTechnologySettings(&tree);
            }
            technologyTree->OnBuyUpgrade.Subscribe(
                [this](const TechnologyTree::UpgradeNode& bought) { boughtIds.push_back(bought.UpgradeId()); });
        }
        if (layouts) {
            TechnologyTreeTemplates::Register(Engine().GetTemplates(), std::move(layouts));
        } else {
            TechnologyTreeTemplates::Register(Engine().GetTemplates());
        }
        screen = Engine().Instantiate(TechnologyTreeTemplates::kTechnologyTreeScreen, ui.canvas);
        controller = screen->GetComponent<MainMenuTechnologyTreeController>();
        view = screen->GetComponent<MainMenuTechnologyTreeView>();
        panel = screen->GetComponentInChildren<UpgradesGUI::UpgradesTreePanelView>();
        panelController = screen->GetComponentInChildren<UpgradesGUI::UpgradesTreePanelController>();
        header = screen->GetComponentInChildren<MainMenuTechnologyTreeTopPanel>();
        Frames(1);
    }

    engine::Engine& Engine() { return texts.engine; }
    PlayerData::PlayerWallet& Wallet() { return player->Wallet(); }
    void Frames(int count) { uitest::RunFrames(Engine(), count); }

    // Builds the tree and lets every step of it run.
    void Focus() {
        controller->FocusScreen();
        Frames(40);
    }

    UpgradesGUI::UpgradeVisualizationElement* Element(int id) const { return panel->GetElement(id); }
    TechnologyTreeManager::UpgradeState StateOf(int id) const { return Element(id)->BehaviorState()->Kind(); }
    engine::Vector2 CenterOf(const engine::Behaviour& part) const {
        return part.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    // A press held for the seconds given, then let go, on the upgrade.
    void Hold(int id, float seconds) {
        const engine::Vector2 at = CenterOf(*Element(id));
        ui.Down(at);
        uitest::RunSeconds(Engine(), seconds);
        ui.Up(at);
    }

    LanguageFixture texts;
    uitest::UIScreen ui;
    TechnologyTree::TechnologyTreeSettings tree;
    PlayerManager* player = nullptr;
    TechnologyTreeManager* technologyTree = nullptr;
    engine::Object* screen = nullptr;
    MainMenuTechnologyTreeController* controller = nullptr;
    MainMenuTechnologyTreeView* view = nullptr;
    UpgradesGUI::UpgradesTreePanelView* panel = nullptr;
    UpgradesGUI::UpgradesTreePanelController* panelController = nullptr;
    MainMenuTechnologyTreeTopPanel* header = nullptr;
    std::vector<int> boughtIds;
};

}  // namespace treescreen
