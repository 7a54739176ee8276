#pragma once

#include <memory>
#include <string_view>

#include "common/SingletonSaveableManager.h"
#include "progression/PlayerManagerMemento.h"
#include "progression/PlayerWallet.h"
#include "simulation/ParentValues.h"

// Owns the player's lasting progress: the wallet and the player's perk values, saved together.
// A battle's player parent takes the perk values object itself, so upgrades bought in the
// technology tree act in the next battle.
//
// Load and reset replace both objects: whatever keeps a reference to one of them, or a
// subscription to the wallet's events, takes it again from here afterwards.
class PlayerManager : public SingletonSaveableManager<PlayerManager, PlayerManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "PlayerManager";

    PlayerManager();

    PlayerData::PlayerWallet& Wallet() { return *wallet; }
    const PlayerData::PlayerWallet& Wallet() const { return *wallet; }
    const std::shared_ptr<PlayerData::PlayerWallet>& WalletPtr() const { return wallet; }
    void SetWallet(std::shared_ptr<PlayerData::PlayerWallet> value);

    ParentValues& PlayerParentValues() { return *playerParentValues; }
    const std::shared_ptr<ParentValues>& PlayerParentValuesPtr() const { return playerParentValues; }
    void SetPlayerParentValues(std::shared_ptr<ParentValues> value);

    // Hands the player's perk values to the player parent of every battle.
    void AttachEvents() override;
    void DetachEvents() override;
    void LoadManager(PlayerManagerMemento& memento) override;
    void ResetGameData() override;

private:
    std::shared_ptr<PlayerData::PlayerWallet> wallet;
    std::shared_ptr<ParentValues> playerParentValues;
};
