#pragma once

#include <memory>
#include <string_view>

#include "flow/SingletonSaveableManager.h"
#include "progression/PlayerManagerMemento.h"
#include "progression/PlayerWallet.h"

// Owns the player's lasting progress: the wallet, and (once the battle model's ParentValues
// exists) the player's perk values, `playerParentValues`, saved beside it.
//
// Load and reset replace the wallet object: whatever keeps a reference to it, or a
// subscription to its events, takes it again from here afterwards.
class PlayerManager : public SingletonSaveableManager<PlayerManager, PlayerManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "PlayerManager";

    PlayerManager();

    PlayerData::PlayerWallet& Wallet() { return *wallet; }
    const PlayerData::PlayerWallet& Wallet() const { return *wallet; }
    const std::shared_ptr<PlayerData::PlayerWallet>& WalletPtr() const { return wallet; }
    void SetWallet(std::shared_ptr<PlayerData::PlayerWallet> value);

    void LoadManager(PlayerManagerMemento& memento) override;
    void ResetGameData() override;

private:
    std::shared_ptr<PlayerData::PlayerWallet> wallet;
};
