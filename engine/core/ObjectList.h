#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

class Object;

// A read-only view of the objects held in a list of slots, in slot order. Taking an object out
// of a long list empties its slot instead of moving everything after it; the owner closes the
// gaps later, and this view steps over them. `Slot` is `Object*` or `std::unique_ptr<Object>`.
template <class Slot>
class ObjectList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Object*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Object*;

        Iterator() = default;
        Iterator(const Slot* at, const Slot* end) : at_(at), end_(end) { SkipEmpty(); }

        Object* operator*() const { return &**at_; }
        Iterator& operator++() {
            ++at_;
            SkipEmpty();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void SkipEmpty() {
            while (at_ != end_ && *at_ == nullptr) ++at_;
        }

        const Slot* at_ = nullptr;
        const Slot* end_ = nullptr;
    };

    // `count` is the number of filled slots.
    ObjectList(const std::vector<Slot>& slots, std::size_t count) : slots_(&slots), count_(count) {}

    Iterator begin() const { return Iterator(slots_->data(), slots_->data() + slots_->size()); }
    Iterator end() const {
        const Slot* last = slots_->data() + slots_->size();
        return Iterator(last, last);
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    const std::vector<Slot>* slots_;
    std::size_t count_;
};

}  // namespace engine
