/*
 * Turns the upgrade graph into the rows, elements and lines of the tree panel and keeps their
 * states in step with the player's wallet. Building and the full refresh are routines spread over
 * frames; each has a handle, and starting either one first kills the run before it. The build
 * spawns all rows before it draws a line, because a line's end points are fixed when it is drawn.
 * Purchases go out through TryBuyUpgrade, and their effect on the panel comes back through the
 * wallet events subscribed to in AttachEvents.
 */
#include "ui/menu/UpgradesTreePanelController.h"

#include <algorithm>
#include <set>
#include <vector>

#include "content/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/routines/RoutineWaits.h"
#include "progression/PlayerManager.h"
#include "progression/TechnologyTreeManager.h"
#include "progression/TechnologyTreeSettings.h"
#include "ui/menu/UpgradeTreePanelModel.h"
#include "ui/menu/UpgradeVisualizationContainer.h"
#include "ui/menu/UpgradeVisualizationElement.h"
#include "ui/menu/UpgradesTreePanelView.h"

namespace UpgradesGUI {

using TechnologyTree::UpgradeNode;

void UpgradesTreePanelController::BuildTree() {
    // Clears the old tree even when there is no view to build in. Without this, SpawnUpgrade would
    // refuse every id still registered and the new rows would stay empty.
    DestroyTree();
    if (PanelView() == nullptr) return;
    buildRoutine_ = StartRoutine(BuildTreeRoutine());
}

void UpgradesTreePanelController::DestroyTree() {
    // Both routines go before the view is cleared: a build left running would go on spawning rows
    // into the emptied tree.
    StopRoutine(buildRoutine_);
    StopRoutine(refreshRoutine_);
    if (UpgradesTreePanelView* view = PanelView()) view->ClearTree();
}

bool UpgradesTreePanelController::IsBuilding() const {
    // A valid handle alone does not prove a running build: BuildTreeRoutine leaves the handle set
    // when it gives up for want of a row, so the scheduler is asked too.
    return buildRoutine_.IsValid() && GetEngine().GetScheduler().IsRunning(buildRoutine_);
}

void UpgradesTreePanelController::RefreshAllElements() {
    // A change during a refresh starts it over from the lowest id. With 30 elements, the last one
    // is refreshed 29 frames after the first.
    StopRoutine(refreshRoutine_);
    if (!IsActiveAndEnabled()) return;
    refreshRoutine_ = StartRoutine(RefreshAllRoutine());
}

void UpgradesTreePanelController::RefreshUpgradeAndChildren(int upgradeId) {
    UpgradesTreePanelView* view = PanelView();
    if (view == nullptr) return;
    UpgradeVisualizationElement* element = view->GetElement(upgradeId);
    if (element == nullptr || element->CurrentUpgradeNode() == nullptr) return;
    const UpgradeNode& upgrade = *element->CurrentUpgradeNode();
    element->RefreshState();
    // Children are refreshed as well because owning this upgrade can take them out of the locked
    // state. Their own children are unaffected by this purchase.
    for (int child : upgrade.UnlockedUpgradesIds()) {
        if (UpgradeVisualizationElement* childElement = view->GetElement(child)) childElement->RefreshState();
    }
}

void UpgradesTreePanelController::TryBuyUpgrade(const UpgradeNode& upgrade) {
    TechnologyTreeManager* manager = TechnologyTreeManager::Instance();
    // The sound plays only for a purchase that went through. No element is refreshed here; that is
    // left to OnUnlockedUpgrade.
    if (manager != nullptr && manager->TryBuyUpgrade(upgrade)) {
        AudioManager::PlayIfPresent(AudioContainerSettings::AudioLabel::UPGRADE_BUY);
    }
}

UpgradesTreePanelView* UpgradesTreePanelController::PanelView() const { return GetView<UpgradesTreePanelView>(); }

UpgradeTreePanelModel* UpgradesTreePanelController::PanelModel() const { return GetModel<UpgradeTreePanelModel>(); }

void UpgradesTreePanelController::AttachEvents() {
    UIController::AttachEvents();
    PlayerManager* player = PlayerManager::Instance();
    if (player == nullptr) return;
    PlayerData::PlayerWallet& wallet = *player->WalletPtr();
    subscriptions.Add<&UpgradesTreePanelController::OnUpgradePointsChanged>(wallet.OnUpgradePointsChanged, this);
    subscriptions.Add<&UpgradesTreePanelController::OnUnlockedUpgrade>(wallet.OnUnlockedUpgrade, this);
}

void UpgradesTreePanelController::DettachEvents() {
    subscriptions.Clear();
    UIController::DettachEvents();
}

engine::Routine UpgradesTreePanelController::BuildTreeRoutine() {
    UpgradesTreePanelView* view = PanelView();
    UpgradeTreePanelModel* model = PanelModel();
    const TechnologyTree::TechnologyTreeSettings& tree =
        model != nullptr ? model->TechnologyTreeDatabase() : TechnologyTree::TechnologyTreeSettings::Instance();
    // The callback holds this controller by plain pointer, so no element may call it once the
    // controller is gone.
    auto buy = [this](const UpgradeNode& upgrade) { TryBuyUpgrade(upgrade); };

    std::vector<int> generation = tree.RootIds();
    while (!generation.empty()) {
        UpgradeVisualizationContainer* row = view->SpawnContainer();
        if (row == nullptr) co_return;
        for (int id : generation) {
            const UpgradeNode* upgrade = tree.GetUpgradeNodeById(id);
            if (upgrade == nullptr) continue;
            const TechnologyTree::IconsSettings::IconImage* icon = tree.GetIcon(*upgrade);
            UpgradeVisualizationElement* element =
                view->SpawnUpgrade(*upgrade, *row, icon != nullptr ? icon->sprite : "");
            if (element == nullptr) continue;
            element->SetBuyCallback(buy);
            // Each element starts out locked whatever the wallet says; the state's own steps then
            // lead it on to where the wallet puts it.
            element->SetState(std::make_unique<UpgradeLockVisualizationState>(*element));
        }
        // A child joins the generation after its last parent's, so each upgrade has one row.
        std::set<int> next;
        for (int id : generation) {
            const UpgradeNode* upgrade = tree.GetUpgradeNodeById(id);
            if (upgrade == nullptr) continue;
            for (int childId : upgrade->UnlockedUpgradesIds()) {
                const UpgradeNode* child = tree.GetUpgradeNodeById(childId);
                if (child == nullptr || view->GetElement(childId) != nullptr) continue;
                const auto& parents = child->RequiredUpgradesIds();
                const bool parentsPlaced = std::all_of(parents.begin(), parents.end(), [&](int parent) {
                    // A required id the tree does not know counts as placed, or its child could
                    // never appear. Example: A unlocks B and C, and C requires both A and B. After
                    // A's row only B qualifies; C follows after B's row.
                    return view->GetElement(parent) != nullptr || tree.GetUpgradeNodeById(parent) == nullptr;
                });
                // The set keeps a child named by two parents of this generation from being listed
                // twice, and orders the next row by id.
                if (parentsPlaced) next.insert(childId);
            }
        }
        // Repeated for each generation, since a new row goes in at the front and pushes the
        // earlier ones down.
        view->Layout();
        generation.assign(next.begin(), next.end());
        co_await engine::NextFrame();
    }

    // The ids are copied because the loop pauses between upgrades; each element is looked up
    // afresh, so no map iterator has to outlive a frame.
    std::vector<int> ids;
    ids.reserve(view->SpawnedUpgradesCollection.size());
    for (const auto& [id, element] : view->SpawnedUpgradesCollection) ids.push_back(id);
    for (int id : ids) {
        const UpgradeVisualizationElement* element = view->GetElement(id);
        if (element == nullptr || element->CurrentUpgradeNode() == nullptr) continue;
        for (int parentId : element->CurrentUpgradeNode()->RequiredUpgradesIds()) {
            if (const UpgradeVisualizationElement* parent = view->GetElement(parentId)) {
                view->DrawConnection(*parent, *element);
            }
        }
        co_await engine::NextFrame();
    }
    buildRoutine_ = {};
}

engine::Routine UpgradesTreePanelController::RefreshAllRoutine() {
    UpgradesTreePanelView* view = PanelView();
    if (view == nullptr) co_return;
    std::vector<int> ids;
    ids.reserve(view->SpawnedUpgradesCollection.size());
    for (const auto& [id, element] : view->SpawnedUpgradesCollection) ids.push_back(id);
    for (int id : ids) {
        // An element that has gone since the ids were taken is skipped, though its turn still
        // costs a frame.
        if (UpgradeVisualizationElement* element = view->GetElement(id)) element->RefreshState();
        co_await engine::NextFrame();
    }
    refreshRoutine_ = {};
}

void UpgradesTreePanelController::StopRoutine(engine::RoutineHandle& handle) {
    if (handle.IsValid()) GetEngine().GetScheduler().Kill(handle);
    // Clearing the handle makes a second call harmless and lets IsBuilding answer false at once.
    handle = {};
}

void UpgradesTreePanelController::OnUpgradePointsChanged(int points) {
    // The amount is not needed: each state reads the wallet itself, and any change can move open
    // upgrades between affordable and not.
    static_cast<void>(points);
    RefreshAllElements();
}

void UpgradesTreePanelController::OnUnlockedUpgrade(int upgradeId) { RefreshUpgradeAndChildren(upgradeId); }

}  // namespace UpgradesGUI
