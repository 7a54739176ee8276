#pragma once

namespace FernDock::Scripts::ValuesSystem {

// A parent's perk total kept as one absolute part and one percentage part, ready to be turned
// into a NORMAL and a PERCENT modifier. A new split value holds 0 and 0.
template <class T>
class SplittedValue {
public:
    SplittedValue() = default;
    SplittedValue(const SplittedValue&) = default;
    SplittedValue(SplittedValue&&) noexcept = default;
    SplittedValue& operator=(const SplittedValue&) = default;
    SplittedValue& operator=(SplittedValue&&) noexcept = default;
    virtual ~SplittedValue() = default;

    virtual void AddPercentValue(T valueToAdd) = 0;
    virtual void AddNormalValue(T valueToAdd) = 0;

    T NormalValue() const { return normalValue; }
    T PercentValue() const { return percentValue; }
    void SetNormalValue(T value) { normalValue = value; }
    void SetPercentValue(T percentValue) { this->percentValue = percentValue; }

protected:
    T normalValue{};
    T percentValue{};
};

}  // namespace FernDock::Scripts::ValuesSystem
