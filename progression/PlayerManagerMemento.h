#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/MementoFields.h"
#include "progression/PlayerWallet.h"
#include "simulation/ParentValues.h"

// The player manager's saved state: the wallet itself (not a copy), written out at once.
//
// The wallet is written with every saved field: the bought upgrades in their (ascending)
// order, the amounts, the all-time K-points as an exact float, the unlocked modes by name in
// unlock order, the scenario to resume and the finished scenarios in id order. A save written
// before the modes or the finished scenarios existed holds null (or nothing) there; it reads
// as none and the manager fills in an empty one. A finished scenario written before its best
// time was kept reads its first finish's time as the best one.
//
// The player's perk values are the manager's object itself too. A save without them (written
// before they were saved) reads as default perk values.
class PlayerManagerMemento : public SaveLoadSystem::FieldsMemento<PlayerManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "PlayerManagerMemento";

    std::shared_ptr<PlayerData::PlayerWallet> walletSave;
    std::shared_ptr<ParentValues> playerParentValuesSave;

    const std::shared_ptr<PlayerData::PlayerWallet>& WalletSave() const { return walletSave; }
    const std::shared_ptr<ParentValues>& PlayerParentValuesSave() const { return playerParentValuesSave; }

    void CreateMemento(IManager& sourceManager) override;

    // Missing pointers are written as a fresh wallet and default perk values.
    template <class Archive>
    bool Fields(Archive& a);
};
