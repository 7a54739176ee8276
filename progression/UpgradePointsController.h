#pragma once

#include <memory>

namespace PlayerData {
class PlayerWallet;
}

namespace TechnologyTree {

class TechnologyTreeSettings;

// The K-point price of the next upgrade point, from how many points the player has had.
class IUPCostFunction {
public:
    virtual ~IUPCostFunction() = default;
    virtual int GetNextUPCost(int currentUP, float baseValue) const = 0;
};

// Grows with the logarithm of the points had so far:
// trunc(ln(n + 1) * 10 * base + ln(n) * 10 * base); 100, 259, 360 ... for n = 1, 2, 3 at base 14.5.
class UPCostLogFunction : public IUPCostFunction {
public:
    int GetNextUPCost(int currentUP, float baseValue) const override;
};

class UpgradePointsController {
public:
    static constexpr float BASE_UP_VALUE = 14.5f;

    UpgradePointsController() : costFunction(std::make_unique<UPCostLogFunction>()) {}

    const IUPCostFunction& CostFunction() const { return *costFunction; }
    void SetCostFunction(std::unique_ptr<IUPCostFunction> function) {
        if (function != nullptr) costFunction = std::move(function);
    }

    // Points held, unspent or spent on upgrades, count alike: the price of point number
    // held + spent + 1. Spent points are the prices of the bought upgrades the tree knows, one
    // for an id it does not know (or without a tree).
    int GetNextUpCost(const PlayerData::PlayerWallet& wallet, const TechnologyTreeSettings* tree = nullptr) const;

private:
    std::unique_ptr<IUPCostFunction> costFunction;
};

}  // namespace TechnologyTree
