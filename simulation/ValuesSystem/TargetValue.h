#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "simulation/ValuesSystem/ValueText.h"

namespace FernDock::Scripts::ValuesSystem {

// One value per key (a connection's charge speed per parent id).
//
// Entries live in a small vector in insertion order, which is also the order ToString writes
// them in, so the text is the same on every run. Keys are parent ids and a map has only a
// handful of parents, so a scan over the keys costs less than hashing. Each value sits behind
// its own unique_ptr: a reference handed out by AddTarget stays valid while other keys come and
// go (until its own key is removed).
template <class T, class U>
class TargetValue {
public:
    struct Entry {
        T key;
        std::unique_ptr<U> value;
    };

    TargetValue() = default;
    TargetValue(const TargetValue&) = delete;
    TargetValue(TargetValue&&) noexcept = default;
    TargetValue& operator=(const TargetValue&) = delete;
    TargetValue& operator=(TargetValue&&) noexcept = default;
    virtual ~TargetValue() = default;

    virtual std::string ToString() const;

    const std::vector<Entry>& TargetsValues() const { return targetsValues; }

    // The value stored under the key, created with its default constructor when absent.
    U& AddTarget(const T& targetKey);
    // The value stored under the key, or nullptr; never creates one.
    U* GetValueForTarget(const T& targetKey);
    const U* GetValueForTarget(const T& targetKey) const;
    void RemoveTarget(const T& targetKey);

protected:
    // A new entry's value.
    virtual std::unique_ptr<U> MakeValue() { return std::make_unique<U>(); }

    std::vector<Entry> targetsValues;
};

template <class T, class U>
std::string TargetValue<T, U>::ToString() const {
    std::string text;
    for (const Entry& entry : targetsValues) {
        text += fmt::format("(Target: {0} \n {1})", ValueText(entry.key), entry.value->ToString());
    }
    return text;
}

template <class T, class U>
U& TargetValue<T, U>::AddTarget(const T& targetKey) {
    if (U* existing = GetValueForTarget(targetKey)) return *existing;
    targetsValues.push_back(Entry{targetKey, MakeValue()});
    return *targetsValues.back().value;
}

template <class T, class U>
U* TargetValue<T, U>::GetValueForTarget(const T& targetKey) {
    for (Entry& entry : targetsValues) {
        if (entry.key == targetKey) return entry.value.get();
    }
    return nullptr;
}

template <class T, class U>
const U* TargetValue<T, U>::GetValueForTarget(const T& targetKey) const {
    for (const Entry& entry : targetsValues) {
        if (entry.key == targetKey) return entry.value.get();
    }
    return nullptr;
}

template <class T, class U>
void TargetValue<T, U>::RemoveTarget(const T& targetKey) {
    for (auto it = targetsValues.begin(); it != targetsValues.end(); ++it) {
        if (it->key == targetKey) {
            targetsValues.erase(it);
            return;
        }
    }
}

}  // namespace FernDock::Scripts::ValuesSystem
