#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

// An owning list of id-equatable objects that keeps their order and answers "the first element
// with this id" in constant time. Beside the list sits a hash map from each id to its first
// element and the number of elements sharing the id, so lookups never scan; removal still
// shifts the list (a move of pointers) to keep the order every per-element loop relies on.
// Elements sit behind unique_ptr, so pointers to them stay valid while the list changes.
template <class T>
class IdIndexedList {
public:
    IdIndexedList() = default;
    IdIndexedList(const IdIndexedList&) = delete;
    IdIndexedList& operator=(const IdIndexedList&) = delete;
    IdIndexedList(IdIndexedList&&) noexcept = default;
    IdIndexedList& operator=(IdIndexedList&&) noexcept = default;

    T& Add(std::unique_ptr<T> item) {
        T& added = *item;
        items_.push_back(std::move(item));
        Slot& slot = index_[added.ID()];
        if (slot.count++ == 0) slot.first = &added;
        return added;
    }

    // The first element with the id, or none.
    T* Get(int id) const {
        auto found = index_.find(id);
        return found != index_.end() ? found->second.first : nullptr;
    }
    bool Contains(int id) const { return index_.find(id) != index_.end(); }

    // Takes out the first element with the id; none when there is no such element.
    std::unique_ptr<T> Remove(int id) {
        T* target = Get(id);
        return target != nullptr ? Remove(*target) : nullptr;
    }

    // Takes out this very element (it must be in the list).
    std::unique_ptr<T> Remove(const T& element) {
        auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item.get() == &element; });
        if (it == items_.end()) return nullptr;
        std::unique_ptr<T> removed = std::move(*it);
        const std::size_t position = static_cast<std::size_t>(it - items_.begin());
        items_.erase(it);
        Unindex(*removed, position);
        return removed;
    }

    void Clear() {
        items_.clear();
        index_.clear();
    }
    // Empties the list, handing its elements over in list order.
    std::vector<std::unique_ptr<T>> TakeAll() {
        std::vector<std::unique_ptr<T>> taken = std::move(items_);
        items_.clear();
        index_.clear();
        return taken;
    }
    void Reserve(std::size_t count) {
        items_.reserve(count);
        index_.reserve(count);
    }

    std::size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    T& operator[](std::size_t position) const { return *items_[position]; }
    T& Back() const { return *items_.back(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Heap bytes held by the list and its index (estimate from capacities), for the benchmarks.
    std::size_t HeldBytes() const {
        return items_.capacity() * sizeof(std::unique_ptr<T>) + index_.bucket_count() * sizeof(void*) +
               index_.size() * (sizeof(typename Index::value_type) + 2 * sizeof(void*));
    }

private:
    struct Slot {
        T* first = nullptr;
        int count = 0;
    };
    using Index = std::unordered_map<int, Slot>;

    void Unindex(const T& removed, std::size_t position) {
        auto found = index_.find(removed.ID());
        if (found == index_.end()) return;
        Slot& slot = found->second;
        if (--slot.count == 0) {
            index_.erase(found);
            return;
        }
        // Another element shares the id: the first of the rest, which can only follow the
        // removed one when the removed one was the first.
        if (slot.first != &removed) return;
        for (std::size_t i = position; i < items_.size(); ++i) {
            if (items_[i]->ID() == removed.ID()) {
                slot.first = items_[i].get();
                return;
            }
        }
    }

    std::vector<std::unique_ptr<T>> items_;
    Index index_;
};
