#include "progression/PlayerManager.h"

#include <utility>

PlayerManager::PlayerManager() : wallet(std::make_shared<PlayerData::PlayerWallet>()) {}

void PlayerManager::SetWallet(std::shared_ptr<PlayerData::PlayerWallet> value) {
    wallet = value != nullptr ? std::move(value) : std::make_shared<PlayerData::PlayerWallet>();
}

void PlayerManager::LoadManager(PlayerManagerMemento& memento) {
    SetWallet(std::move(memento.walletSave));
    // Saves from before these fields existed.
    if (!wallet->FinishedLvls()) wallet->SetFinishedLvls(PlayerData::PlayerWallet::FinishedLvlsSet{});
    if (!wallet->UnlockedModes()) wallet->SetUnlockedModes(std::vector<NodeModeType>{});
}

void PlayerManager::ResetGameData() {
    SingletonSaveableManager::ResetGameData();
    wallet = std::make_shared<PlayerData::PlayerWallet>();
}
