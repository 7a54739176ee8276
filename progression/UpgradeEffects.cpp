/*
 * Converts upgrade effects to and from JSON, words them for the player, and carries out their
 * changes. One table pairs each stored type name with a function that makes a blank effect;
 * loading picks the row and lets the effect read its own field through virtual calls. Applying an
 * effect then changes either the player's perk values or the wallet.
 */
#include "progression/UpgradeEffects.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "content/EnumLocalizationUtil.h"
#include "content/LocalizedNumbers.h"
#include "engine/widgets/NumberText.h"
#include "progression/PlayerWallet.h"
#include "simulation/ParentValues.h"

namespace TechnologyTree {

std::string KeyAsText(std::string_view key) { return std::string(key); }

std::string UpgradeEffectBase::GetValueText(const TextLookup& texts) const {
    const float value = GetValue();
    const std::string separator = localizednumbers::DecimalSeparator(texts);
    // The magnitude is formatted without its sign, which is put in front afterwards. With a comma
    // as separator, -1.5 becomes "1,5" and then "-1,5"; zero gets no sign.
    const std::string magnitude =
        localizednumbers::WithDecimalSeparator(numbertext::FloatToText(value < 0.0f ? -value : value), separator);
    if (value > 0.0f) return "+" + magnitude;
    if (value < 0.0f) return "-" + magnitude;
    return magnitude;
}

std::string UpgradeEffectBase::GetInfo(std::string_view infoKey, const TextLookup& texts) const {
    std::string line = texts ? texts(infoKey) : KeyAsText(infoKey);
    const std::string value = GetValueText(texts);
    // Each search resumes behind the inserted value, so a value that itself contained "{0}" could
    // not loop forever. With "{0} / {0}" and "+10", the first hit is at 0 and the next search
    // starts at 3.
    for (std::size_t at = line.find("{0}"); at != std::string::npos; at = line.find("{0}", at + value.size())) {
        line.replace(at, 3, value);
    }
    return line;
}

nlohmann::json UpgradeEffectBase::ToJson() const {
    nlohmann::json data = nlohmann::json::object();
    data["type"] = std::string(TypeName());
    data[std::string(FieldName())] = FieldValue();
    return data;
}

namespace {

template <class T>
std::unique_ptr<UpgradeEffectBase> MakeEffect() {
    // Every kind needs a default constructor, since its value is filled in only later by
    // ReadField.
    return std::make_unique<T>();
}

struct EffectKind {
    std::string_view typeName;
    std::unique_ptr<UpgradeEffectBase> (*make)();
};

// A new effect kind needs a row here. Without one FromJson rejects it as unknown, and so does the
// check of effect descriptions in TechnologyTreeSettings::Read. The row order is the order
// AllTypeNames returns.
const EffectKind kUpgradeEffectKinds[] = {
    {ChangeAttackPercentUpgradeEffect::kTypeName, &MakeEffect<ChangeAttackPercentUpgradeEffect>},
    {ChangeChargeCapacityUpgradeEffect::kTypeName, &MakeEffect<ChangeChargeCapacityUpgradeEffect>},
    {ChangeChargeRegenerationPercentUpgradeEffect::kTypeName,
     &MakeEffect<ChangeChargeRegenerationPercentUpgradeEffect>},
    {ChangeShieldsCapacityUpgradeEffect::kTypeName, &MakeEffect<ChangeShieldsCapacityUpgradeEffect>},
    {ChangeShieldsRegenerationPercentUpgradeEffect::kTypeName,
     &MakeEffect<ChangeShieldsRegenerationPercentUpgradeEffect>},
    {ChangeSpeedPercentUpgradeEffect::kTypeName, &MakeEffect<ChangeSpeedPercentUpgradeEffect>},
    {UnlockNodeModeUpgradeEffect::kTypeName, &MakeEffect<UnlockNodeModeUpgradeEffect>},
};

}  // namespace

const std::vector<std::string_view>& UpgradeEffectBase::AllTypeNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const EffectKind& kind : kUpgradeEffectKinds) all.push_back(kind.typeName);
        return all;
    }();
    return names;
}

std::unique_ptr<UpgradeEffectBase> UpgradeEffectBase::FromJson(const nlohmann::json& data, std::string& problem) {
    if (!data.is_object()) {
        problem = "an effect should be an object";
        return nullptr;
    }
    const auto type = data.find("type");
    if (type == data.end() || !type->is_string()) {
        problem = "an effect needs its kind as the text field \"type\"";
        return nullptr;
    }
    const std::string typeName = type->get<std::string>();
    for (const EffectKind& kind : kUpgradeEffectKinds) {
        if (kind.typeName != typeName) continue;
        // The effect is made before its value is checked, because only the object knows its field
        // name. On a later failure the unique_ptr destroys it.
        std::unique_ptr<UpgradeEffectBase> effect = kind.make();
        const std::string field(effect->FieldName());
        // Any field besides "type" and the effect's own is refused, so a misspelt name is reported
        // by name instead of being ignored.
        for (const auto& [name, value] : data.items()) {
            if (name != "type" && name != field) {
                problem = fmt::format("{} has no field \"{}\"", typeName, name);
                return nullptr;
            }
        }
        const auto value = data.find(field);
        // The missing case is tested first, as the end iterator must not be dereferenced.
        // ReadField then judges type and range.
        if (value == data.end() || !effect->ReadField(*value)) {
            problem = fmt::format("{} needs a valid \"{}\"", typeName, field);
            return nullptr;
        }
        return effect;
    }
    problem = fmt::format("unknown effect type \"{}\"", typeName);
    return nullptr;
}

bool ReadEffectNumber(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // Tested as a double, before narrowing. Exactly 1000000 or -1000000 still passes. The finite
    // test is needed for NaN, which would slip through the comparison.
    if (!std::isfinite(number) || std::fabs(number) > 1.0e6) return false;
    out = static_cast<float>(number);
    return true;
}

bool ReadEffectNumber(const nlohmann::json& value, int& out) {
    // A number written with a decimal point is refused even if it is whole, such as 10.0. The
    // value is read as 64 bits so that 3000000000 can be seen to exceed int rather than being cut
    // down.
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(number);
    return true;
}

void ChangeAttackPercentUpgradeEffect::Apply(UpgradeTarget& target) const {
    target.values.AttackMultiplierPerksValue().AddPercentValue(value_);
}

void ChangeChargeCapacityUpgradeEffect::Apply(UpgradeTarget& target) const {
    target.values.ChargeCapacityPerksValue().AddNormalValue(value_);
}

void ChangeChargeRegenerationPercentUpgradeEffect::Apply(UpgradeTarget& target) const {
    // The perk value is a period, so a faster regeneration means a negative percentage: a factor
    // of 20 is added as -20, while the player still reads "+20" because GetValue is not negated.
    target.values.ChargeRegenMsPerksValue().AddPercentValue(-value_);
}

void ChangeShieldsCapacityUpgradeEffect::Apply(UpgradeTarget& target) const {
    target.values.ShieldsCapacityPerksValue().AddNormalValue(value_);
}

void ChangeShieldsRegenerationPercentUpgradeEffect::Apply(UpgradeTarget& target) const {
    // Negated for the same reason as the charge period above.
    target.values.ShieldsRegenMsPerksValue().AddPercentValue(-value_);
}

void ChangeSpeedPercentUpgradeEffect::Apply(UpgradeTarget& target) const {
    target.values.ConnectionSpeedPerksValue().AddPercentValue(value_);
}

void UnlockNodeModeUpgradeEffect::Apply(UpgradeTarget& target) const { target.wallet.AddUnlockedMode(targetMode); }

// Replaces the signed number with the mode's name, which GetInfo then puts in place of {0}. With
// an empty lookup the text key itself is shown.
std::string UnlockNodeModeUpgradeEffect::GetValueText(const TextLookup& texts) const {
    const std::string_view key = ModeNameKey(targetMode);
    return texts ? texts(key) : KeyAsText(key);
}

std::string_view UnlockNodeModeUpgradeEffect::ModeNameKey(NodeModeType mode) {
    return EnumLocalizationUtil::NodeModeNameKey(mode);
}

bool UnlockNodeModeUpgradeEffect::ReadField(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const std::optional<NodeModeType> mode = NodeModeTypeFromString(value.get<std::string>());
    if (!mode) return false;
    // Written only once the name is recognised, so a failed read leaves the previous mode in
    // place.
    targetMode = *mode;
    return true;
}

}  // namespace TechnologyTree
