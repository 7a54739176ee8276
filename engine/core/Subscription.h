#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// One handler added to one event, removed again when the handle goes (or on Reset). It removes
// exactly the entry it made, even when the same handler was subscribed twice, and it does
// nothing once the event has been destroyed: it watches the event through a shared cell the
// event clears in its destructor.
class Subscription {
public:
    using Undo = void (*)(void* cell, std::uint64_t id);

    Subscription() = default;
    Subscription(std::shared_ptr<void> cell, Undo undo, std::uint64_t id)
        : cell_(std::move(cell)), undo_(undo), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : cell_(std::move(other.cell_)), undo_(std::exchange(other.undo_, nullptr)), id_(other.id_) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cell_ = std::move(other.cell_);
            undo_ = std::exchange(other.undo_, nullptr);
            id_ = other.id_;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (undo_ != nullptr && cell_) undo_(cell_.get(), id_);
        undo_ = nullptr;
        cell_.reset();
    }
    bool Active() const { return undo_ != nullptr && cell_; }

private:
    std::shared_ptr<void> cell_;
    Undo undo_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
