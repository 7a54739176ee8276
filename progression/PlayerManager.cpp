/*
 * Keeps the player's wallet and parent values and saves them when the wallet changes outside a
 * battle. Each wallet event leads to HandleWalletChanged, which gathers the changes of one frame
 * into a single save. Loading and resetting both go through SetWallet, which moves the
 * subscriptions to the new wallet before it tells listeners.
 */
#include "progression/PlayerManager.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/routines/RoutineWaits.h"
#include "flow/GameManager.h"
#include "flow/SaveLoadManager.h"
#include "simulation/PlayerNodeParent.h"

PlayerManager::PlayerManager()
    : wallet(std::make_shared<PlayerData::PlayerWallet>()), playerParentValues(std::make_shared<ParentValues>()) {
    WatchWallet();
}

// A save still waiting for the end of the frame ends with the manager's object.
PlayerManager::~PlayerManager() { UnwatchWallet(); }

void PlayerManager::SetPlayerParentValues(std::shared_ptr<ParentValues> value) {
    // Null becomes a fresh object, so playerParentValues is never left empty.
    playerParentValues = value != nullptr ? std::move(value) : std::make_shared<ParentValues>();
}

void PlayerManager::AttachEvents() {
    // The query looks the manager up on each call and captures nothing, so it holds no pointer to
    // this object.
    PlayerNodeParent::SetPlayerValuesQuery([]() -> std::shared_ptr<ParentValues> {
        PlayerManager* manager = PlayerManager::Instance();
        return manager != nullptr ? manager->PlayerParentValuesPtr() : nullptr;
    });
}

void PlayerManager::DetachEvents() {
    SingletonSaveableManager::DetachEvents();
    PlayerNodeParent::SetPlayerValuesQuery(nullptr);
}

void PlayerManager::SetWallet(std::shared_ptr<PlayerData::PlayerWallet> value) {
    wallet = value != nullptr ? std::move(value) : std::make_shared<PlayerData::PlayerWallet>();
    // The manager subscribes before the notice goes out, so changes listeners make to the new
    // wallet already reach HandleWalletChanged.
    WatchWallet();
    OnWalletReplaced.Raise();
}

void PlayerManager::LoadManager(PlayerManagerMemento& memento) {
    // Listeners are told before the missing fields below are filled in, so they must cope with a
    // wallet that lacks them.
    SetWallet(std::move(memento.walletSave));
    SetPlayerParentValues(std::move(memento.playerParentValuesSave));
    // Saves from before these fields existed.
    if (!wallet->FinishedLvls()) wallet->SetFinishedLvls(PlayerData::PlayerWallet::FinishedLvlsSet{});
    if (!wallet->UnlockedModes()) wallet->SetUnlockedModes(std::vector<NodeModeType>{});
}

void PlayerManager::ResetGameData() {
    SingletonSaveableManager::ResetGameData();
    SetWallet(std::make_shared<PlayerData::PlayerWallet>());
    playerParentValues = std::make_shared<ParentValues>();
}

bool PlayerManager::SaveProgress() {
    SaveLoadManager* saves = SaveLoadManager::Instance();
    if (saves == nullptr) return false;
    Save(saves->DataSavePath());
    // True means only that a save manager was there and Save was called.
    return true;
}

void PlayerManager::WatchWallet() {
    // Setting the same wallet again must not subscribe twice.
    if (watchedWallet.lock() == wallet) return;
    UnwatchWallet();
    watchedWallet = wallet;
    wallet->OnKPointsChanged.Subscribe(this, [this](int) { HandleWalletChanged(); });
    wallet->OnUpgradePointsChanged.Subscribe(this, [this](int) { HandleWalletChanged(); });
    wallet->OnUnlockedUpgrade.Subscribe(this, [this](int) { HandleWalletChanged(); });
    wallet->OnUnlockMode.Subscribe(this, [this] { HandleWalletChanged(); });
    wallet->OnFinishedLvlsUpdate.Subscribe(this, [this] { HandleWalletChanged(); });
}

void PlayerManager::UnwatchWallet() {
    // The weak pointer does not keep a replaced wallet alive; if it is already gone, there is
    // nothing to unsubscribe from.
    const std::shared_ptr<PlayerData::PlayerWallet> watched = watchedWallet.lock();
    watchedWallet.reset();
    if (watched == nullptr) return;
    watched->OnKPointsChanged.Unsubscribe(this);
    watched->OnUpgradePointsChanged.Unsubscribe(this);
    watched->OnUnlockedUpgrade.Unsubscribe(this);
    watched->OnUnlockMode.Unsubscribe(this);
    watched->OnFinishedLvlsUpdate.Unsubscribe(this);
}

void PlayerManager::HandleWalletChanged() {
    // Until the stored progress is loaded the wallet is a blank one, which must not replace it.
    if (!IsLoaded()) return;
    const GameManager* game = GameManager::Instance();
    // Changes made in the game scene start no save here.
    if (game != nullptr && game->ActualSetScene() == SceneLabel::GAME) return;
    if (engine::Engine::Current() == nullptr) {
        SaveProgress();
        return;
    }
    // Three events in one frame start one routine, which saves the wallet as it stands when the
    // frame ends.
    if (progressSave.IsValid() && engine::IsRoutineRunning(progressSave)) return;
    progressSave = StartRoutine(_SaveProgressAtEndOfFrame(), engine::Segment::EndOfFrame);
}

engine::Routine PlayerManager::_SaveProgressAtEndOfFrame() {
    if (!SaveProgress()) {
        engine::Debug::LogError("PlayerManager: there is no SaveLoadManager; the player's progress is not saved");
    }
    co_return;
}
