#pragma once

#include <memory>
#include <string_view>

#include "common/SingletonSaveableManager.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "progression/PlayerManagerMemento.h"
#include "progression/PlayerWallet.h"
#include "simulation/ParentValues.h"

// Owns the player's lasting progress: the wallet and the player's perk values, saved together.
// A battle's player parent takes the perk values object itself, so upgrades bought in the
// technology tree act in the next battle.
//
// Load and reset replace both objects: whatever keeps a reference to one of them, or a
// subscription to the wallet's events, takes it again from here afterwards.
//
// Outside a battle every change of the wallet (a bought upgrade or upgrade point, K-points)
// saves the player's progress into the game-save folder at the end of its frame, once however
// many changes the frame made, so a game killed afterwards keeps it. In a battle the game's own
// save points keep it; before the first load nothing is saved over the stored progress.
class PlayerManager : public SingletonSaveableManager<PlayerManager, PlayerManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "PlayerManager";

    PlayerManager();
    ~PlayerManager() override;
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    PlayerData::PlayerWallet& Wallet() { return *wallet; }
    const PlayerData::PlayerWallet& Wallet() const { return *wallet; }
    const std::shared_ptr<PlayerData::PlayerWallet>& WalletPtr() const { return wallet; }
    void SetWallet(std::shared_ptr<PlayerData::PlayerWallet> value);
    // Raised after SetWallet (every load and reset) for those that follow the wallet's events.
    engine::Event<> OnWalletReplaced;

    ParentValues& PlayerParentValues() { return *playerParentValues; }
    const std::shared_ptr<ParentValues>& PlayerParentValuesPtr() const { return playerParentValues; }
    void SetPlayerParentValues(std::shared_ptr<ParentValues> value);

    // Hands the player's perk values to the player parent of every battle.
    void AttachEvents() override;
    void DetachEvents() override;
    void LoadManager(PlayerManagerMemento& memento) override;
    void ResetGameData() override;

    // Saves this manager into the game-save folder now; false when there is none to save into.
    bool SaveProgress();

private:
    void WatchWallet();
    void UnwatchWallet();
    void HandleWalletChanged();
    engine::Routine _SaveProgressAtEndOfFrame();

    std::shared_ptr<PlayerData::PlayerWallet> wallet;
    std::shared_ptr<ParentValues> playerParentValues;
    // The wallet whose events this manager is subscribed to (it may be gone already).
    std::weak_ptr<PlayerData::PlayerWallet> watchedWallet;
    engine::RoutineHandle progressSave;
};
