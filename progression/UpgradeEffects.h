#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/NodeModeType.h"

class ParentValues;
namespace PlayerData {
class PlayerWallet;
}

namespace TechnologyTree {

// Turns a text key into the text shown to the player; the key itself when nothing translates.
using TextLookup = std::function<std::string(std::string_view key)>;
std::string KeyAsText(std::string_view key);

// Where a bought upgrade's effects land: the player's perk values and, for mode unlocks, the
// wallet.
struct UpgradeTarget {
    ParentValues& values;
    PlayerData::PlayerWallet& wallet;
};

// One lasting change an upgrade makes. Stored in the tree's settings with its kind as "type"
// (the class name) and its one value field next to it.
class UpgradeEffectBase {
public:
    virtual ~UpgradeEffectBase() = default;

    // The class name, as stored in "type" and as the key of the effect's description format.
    virtual std::string_view TypeName() const = 0;
    virtual void Apply(UpgradeTarget& target) const { static_cast<void>(target); }
    virtual float GetValue() const { return 0.0f; }
    // The value with its sign: "+10", "-5", "0"; a decimal takes the language's separator ("+1,5").
    virtual std::string GetValueText(const TextLookup& texts) const;
    // The description line: the format found under infoKey, with {0} replaced by the value text.
    std::string GetInfo(std::string_view infoKey, const TextLookup& texts) const;

    // {"type": ..., "<field>": value}.
    nlohmann::json ToJson() const;
    // None, with the reason in `problem`, for an unknown type or a value of the wrong shape.
    static std::unique_ptr<UpgradeEffectBase> FromJson(const nlohmann::json& data, std::string& problem);
    // Every effect kind's class name, in a fixed order.
    static const std::vector<std::string_view>& AllTypeNames();

protected:
    virtual std::string_view FieldName() const = 0;
    virtual nlohmann::json FieldValue() const = 0;
    // False when the stored value does not fit the field.
    virtual bool ReadField(const nlohmann::json& value) = 0;
};

// False, leaving `out` alone, for a value that is not a finite number of that type.
bool ReadEffectNumber(const nlohmann::json& value, float& out);
bool ReadEffectNumber(const nlohmann::json& value, int& out);

// An effect whose one field is a number; each kind below names the field and makes its change.
template <class T>
class ValueUpgradeEffect : public UpgradeEffectBase {
public:
    ValueUpgradeEffect() = default;
    explicit ValueUpgradeEffect(T value) : value_(value) {}
    float GetValue() const override { return static_cast<float>(value_); }

protected:
    nlohmann::json FieldValue() const override { return value_; }
    bool ReadField(const nlohmann::json& value) override { return ReadEffectNumber(value, value_); }

    T value_{};
};

class ChangeAttackPercentUpgradeEffect : public ValueUpgradeEffect<float> {
public:
    using ValueUpgradeEffect::ValueUpgradeEffect;
    static constexpr std::string_view kTypeName = "ChangeAttackPercentUpgradeEffect";
    float AttackPercentValue() const { return value_; }
    std::string_view TypeName() const override { return kTypeName; }
    void Apply(UpgradeTarget& target) const override;

protected:
    std::string_view FieldName() const override { return "attackPercentValue"; }
};

class ChangeChargeCapacityUpgradeEffect : public ValueUpgradeEffect<int> {
public:
    using ValueUpgradeEffect::ValueUpgradeEffect;
    static constexpr std::string_view kTypeName = "ChangeChargeCapacityUpgradeEffect";
    int CapacityValue() const { return value_; }
    std::string_view TypeName() const override { return kTypeName; }
    void Apply(UpgradeTarget& target) const override;

protected:
    std::string_view FieldName() const override { return "capacityValue"; }
};

// A positive factor shortens the charge growth period.
class ChangeChargeRegenerationPercentUpgradeEffect : public ValueUpgradeEffect<float> {
public:
    using ValueUpgradeEffect::ValueUpgradeEffect;
    static constexpr std::string_view kTypeName = "ChangeChargeRegenerationPercentUpgradeEffect";
    float PercentFactor() const { return value_; }
    std::string_view TypeName() const override { return kTypeName; }
    void Apply(UpgradeTarget& target) const override;

protected:
    std::string_view FieldName() const override { return "percentFactor"; }
};

class ChangeShieldsCapacityUpgradeEffect : public ValueUpgradeEffect<int> {
public:
    using ValueUpgradeEffect::ValueUpgradeEffect;
    static constexpr std::string_view kTypeName = "ChangeShieldsCapacityUpgradeEffect";
    int CapacityValue() const { return value_; }
    std::string_view TypeName() const override { return kTypeName; }
    void Apply(UpgradeTarget& target) const override;

protected:
    std::string_view FieldName() const override { return "capacityValue"; }
};

// A positive factor shortens the shields growth period.
class ChangeShieldsRegenerationPercentUpgradeEffect : public ValueUpgradeEffect<float> {
public:
    using ValueUpgradeEffect::ValueUpgradeEffect;
    static constexpr std::string_view kTypeName = "ChangeShieldsRegenerationPercentUpgradeEffect";
    float PercentFactor() const { return value_; }
    std::string_view TypeName() const override { return kTypeName; }
    void Apply(UpgradeTarget& target) const override;

protected:
    std::string_view FieldName() const override { return "percentFactor"; }
};

class ChangeSpeedPercentUpgradeEffect : public ValueUpgradeEffect<float> {
public:
    using ValueUpgradeEffect::ValueUpgradeEffect;
    static constexpr std::string_view kTypeName = "ChangeSpeedPercentUpgradeEffect";
    float SpeedPercentValue() const { return value_; }
    std::string_view TypeName() const override { return kTypeName; }
    void Apply(UpgradeTarget& target) const override;

protected:
    std::string_view FieldName() const override { return "speedPercentValue"; }
};

// Lets the player buy a node mode in battle; its value text is the mode's name.
class UnlockNodeModeUpgradeEffect : public UpgradeEffectBase {
public:
    UnlockNodeModeUpgradeEffect() = default;
    explicit UnlockNodeModeUpgradeEffect(NodeModeType mode) : targetMode(mode) {}
    static constexpr std::string_view kTypeName = "UnlockNodeModeUpgradeEffect";
    NodeModeType TargetMode() const { return targetMode; }
    std::string_view TypeName() const override { return kTypeName; }
    void Apply(UpgradeTarget& target) const override;
    std::string GetValueText(const TextLookup& texts) const override;

    // The text key of a mode's display name; "EMPTY KEY!" for a mode without one.
    static std::string_view ModeNameKey(NodeModeType mode);

protected:
    std::string_view FieldName() const override { return "targetMode"; }
    nlohmann::json FieldValue() const override { return std::string(ToString(targetMode)); }
    bool ReadField(const nlohmann::json& value) override;

private:
    NodeModeType targetMode = NodeModeType::DEFEND;
};

}  // namespace TechnologyTree
