#pragma once

#include <algorithm>
#include <optional>
#include <vector>

namespace FernDock::Collections {

// A list kept in order by a key its elements compare with: TValue offers
// Compare(const TKey&) (below zero, zero, above zero) and Equals(const TKey&).
template <class TValue, class TKey>
class SortedList {
public:
    const std::vector<TValue>& Collection() const { return collection; }

    void Clear() { collection.clear(); }
    void Remove(const TValue& item) {
        const auto found = std::find(collection.begin(), collection.end(), item);
        if (found != collection.end()) collection.erase(found);
    }
    // Appends when the key sorts last (equal keys keep their arrival order), else inserts in place.
    void Add(TValue item, const TKey& key) {
        if (collection.empty() || collection.back().Compare(key) <= 0) {
            collection.push_back(std::move(item));
            return;
        }
        const auto at = std::lower_bound(collection.begin(), collection.end(), key,
                                         [](const TValue& value, const TKey& k) { return value.Compare(k) < 0; });
        collection.insert(at, std::move(item));
    }
    // The element equal to key, or none.
    const TValue* BinarySearch(const TKey& key) const {
        int low = 0;
        int high = static_cast<int>(collection.size()) - 1;
        while (low <= high) {
            const int mid = low + (high - low) / 2;
            const TValue& value = collection[static_cast<std::size_t>(mid)];
            if (value.Equals(key)) return &value;
            if (value.Compare(key) >= 0) {
                high = mid - 1;
            } else {
                low = mid + 1;
            }
        }
        return nullptr;
    }

private:
    std::vector<TValue> collection;
};

}  // namespace FernDock::Collections
