/*
 * Holds the wallet and the perk values as shared objects that are not null, since the setters
 * replace a null argument with a fresh default.
 */
#include "progression/PlayerManager.h"

#include <utility>

#include "simulation/PlayerNodeParent.h"

PlayerManager::PlayerManager()
    : wallet(std::make_shared<PlayerData::PlayerWallet>()), playerParentValues(std::make_shared<ParentValues>()) {}

void PlayerManager::SetPlayerParentValues(std::shared_ptr<ParentValues> value) {
    playerParentValues = value != nullptr ? std::move(value) : std::make_shared<ParentValues>();
}

// Installs a query and not the values themselves, because loading and resetting replace that
// object; each call finds the current one, or null without a manager.
void PlayerManager::AttachEvents() {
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
}

void PlayerManager::LoadManager(PlayerManagerMemento& memento) {
    // The setters come first, so the wallet exists when the checks below dereference it. Moving
    // leaves the memento without its two pointers.
    SetWallet(std::move(memento.walletSave));
    SetPlayerParentValues(std::move(memento.playerParentValuesSave));
    // Saves from before these fields existed.
    if (!wallet->FinishedLvls()) wallet->SetFinishedLvls(PlayerData::PlayerWallet::FinishedLvlsSet{});
    if (!wallet->UnlockedModes()) wallet->SetUnlockedModes(std::vector<NodeModeType>{});
}

void PlayerManager::ResetGameData() {
    SingletonSaveableManager::ResetGameData();
    // New objects are made instead of clearing the old ones, so anyone still holding an old
    // pointer keeps the old values.
    wallet = std::make_shared<PlayerData::PlayerWallet>();
    playerParentValues = std::make_shared<ParentValues>();
}
