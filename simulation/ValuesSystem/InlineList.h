#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace FernDock::Scripts::ValuesSystem {

// A list that keeps its first N elements inside itself and moves to the heap only past them.
// Every node gets two perk modifiers on each of its values from its owner; kept inline they
// cost the node no allocation. Order is insertion order, as in a vector.
template <class T, std::size_t N>
class InlineList {
    static_assert(alignof(T) <= alignof(std::max_align_t), "the heap part is allocated with plain new");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineList() = default;
    InlineList(const std::vector<T>& items) {  // NOLINT(google-explicit-constructor): read as a vector
        Reserve(items.size());
        for (const T& item : items) push_back(item);
    }
    InlineList(const InlineList& other) {
        Reserve(other.size_);
        for (const T& item : other) push_back(item);
    }
    InlineList(InlineList&& other) noexcept { TakeFrom(other); }
    InlineList& operator=(const InlineList& other) {
        if (this != &other) {
            clear();
            Reserve(other.size_);
            for (const T& item : other) push_back(item);
        }
        return *this;
    }
    InlineList& operator=(InlineList&& other) noexcept {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    ~InlineList() { Release(); }

    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t index) { return data_[index]; }
    const T& operator[](std::size_t index) const { return data_[index]; }

    void push_back(const T& item) {
        if (size_ == capacity_) {
            // The item may live in this list: copied before the elements move.
            T copy(item);
            Reserve(capacity_ * 2);
            new (data_ + size_) T(std::move(copy));
        } else {
            new (data_ + size_) T(item);
        }
        ++size_;
    }

    T* erase(T* at) {
        for (T* next = at + 1; next != end(); ++next) *(next - 1) = std::move(*next);
        --size_;
        data_[size_].~T();
        return at;
    }

    void clear() {
        for (std::size_t i = 0; i < size_; ++i) data_[i].~T();
        size_ = 0;
    }

    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }

    void Reserve(std::size_t wanted) {
        if (wanted <= capacity_) return;
        T* grown = static_cast<T*>(::operator new(wanted * sizeof(T)));
        for (std::size_t i = 0; i < size_; ++i) {
            new (grown + i) T(std::move(data_[i]));
            data_[i].~T();
        }
        if (OnHeap()) ::operator delete(data_);
        data_ = grown;
        capacity_ = static_cast<std::uint32_t>(wanted);
    }

private:
    T* Inline() { return std::launder(reinterpret_cast<T*>(inline_)); }
    bool OnHeap() const { return capacity_ > N; }

    void Release() {
        clear();
        if (OnHeap()) ::operator delete(data_);
        data_ = Inline();
        capacity_ = N;
    }

    // Leaves `other` empty and inline.
    void TakeFrom(InlineList& other) {
        if (other.OnHeap()) {
            data_ = other.data_;
            capacity_ = other.capacity_;
            size_ = other.size_;
            other.data_ = other.Inline();
            other.capacity_ = N;
            other.size_ = 0;
            return;
        }
        data_ = Inline();
        capacity_ = N;
        size_ = 0;
        for (T& item : other) push_back(std::move(item));
        other.clear();
    }

    alignas(T) unsigned char inline_[N * sizeof(T)];
    T* data_ = Inline();
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
};

}  // namespace FernDock::Scripts::ValuesSystem
