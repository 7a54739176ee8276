#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

// Identity of a subscription: the subscribing object and, for member functions, which one.
struct HandlerKey {
    const void* target = nullptr;
    const void* method = nullptr;

    bool operator==(const HandlerKey&) const = default;
};

namespace detail {
template <auto Method>
inline constexpr char kMethodTag = 0;
}

// Multicast notification. Handlers run in subscription order; a raise works on the handler
// list as it was when the raise began, so handlers may subscribe or unsubscribe freely while
// it runs. The same handler may be subscribed twice; unsubscribing removes the last matching
// subscription. An event nobody listens to is raised safely.
//
// The list is copy-on-write: raising takes a reference-counted snapshot and never allocates,
// which matters because battle values raise events every tick.
//
// Track() subscribes and hands back a `Subscription` that removes exactly that entry; the
// handle stays safe when the event dies first (see `SubscriptionList`).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&& other) noexcept
        : handlers_(std::move(other.handlers_)), nextId_(other.nextId_), cell_(std::move(other.cell_)) {
        if (cell_) *cell_ = this;
    }
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            // Handles made on this event's old entries must not reach the entries moved in.
            if (cell_) *cell_ = nullptr;
            handlers_ = std::move(other.handlers_);
            nextId_ = other.nextId_;
            cell_ = std::move(other.cell_);
            if (cell_) *cell_ = this;
        }
        return *this;
    }
    ~Event() {
        if (cell_) *cell_ = nullptr;
    }

    template <auto Method, class T>
    void Subscribe(T* target) {
        Subscribe(KeyOf<Method>(target), [target](Args... args) { (target->*Method)(args...); });
    }

    template <auto Method, class T>
    void Unsubscribe(T* target) {
        Unsubscribe(KeyOf<Method>(target));
    }

    // A handler without an owner to name it; it can only be removed by Clear().
    void Subscribe(Handler handler) { Subscribe(HandlerKey{}, std::move(handler)); }

    void Subscribe(HandlerKey key, Handler handler) { Append(key, std::move(handler)); }

    // Subscribes like Subscribe and returns the handle that undoes exactly this subscription.
    template <auto Method, class T>
    [[nodiscard]] Subscription Track(T* target) {
        return Track(KeyOf<Method>(target), [target](Args... args) { (target->*Method)(args...); });
    }

    [[nodiscard]] Subscription Track(HandlerKey key, Handler handler) {
        const std::uint64_t id = Append(key, std::move(handler));
        if (!cell_) cell_ = std::make_shared<Event*>(this);
        return Subscription(cell_, &Event::UndoTracked, id);
    }

    void Subscribe(const void* owner, Handler handler) { Subscribe(HandlerKey{owner, nullptr}, std::move(handler)); }

    void Unsubscribe(HandlerKey key) {
        if (!handlers_ || key == HandlerKey{}) {
            return;
        }
        auto found = std::find_if(handlers_->rbegin(), handlers_->rend(), [&](const Entry& e) { return e.key == key; });
        if (found == handlers_->rend()) {
            return;
        }
        auto next = std::make_shared<List>(*handlers_);
        next->erase(next->begin() + (std::distance(found, handlers_->rend()) - 1));
        handlers_ = std::move(next);
    }

    void Unsubscribe(const void* owner) { Unsubscribe(HandlerKey{owner, nullptr}); }

    template <class... A>
    void Raise(A&&... args) const {
        if (!handlers_) {
            return;
        }
        const std::shared_ptr<const List> snapshot = handlers_;
        for (const Entry& entry : *snapshot) {
            if (entry.handler) {
                entry.handler(args...);
            }
        }
    }

    template <class... A>
    void operator()(A&&... args) const {
        Raise(std::forward<A>(args)...);
    }

    int Count() const { return handlers_ ? static_cast<int>(handlers_->size()) : 0; }
    void Clear() { handlers_.reset(); }

    template <auto Method, class T>
    static HandlerKey KeyOf(T* target) {
        return HandlerKey{target, &detail::kMethodTag<Method>};
    }

private:
    struct Entry {
        HandlerKey key;
        Handler handler;
        std::uint64_t id = 0;
    };
    using List = std::vector<Entry>;

    std::uint64_t Append(HandlerKey key, Handler handler) {
        const std::uint64_t id = nextId_++;
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        next->push_back(Entry{key, std::move(handler), id});
        handlers_ = std::move(next);
        return id;
    }

    void RemoveId(std::uint64_t id) {
        if (!handlers_) return;
        auto found = std::find_if(handlers_->begin(), handlers_->end(), [id](const Entry& e) { return e.id == id; });
        if (found == handlers_->end()) return;
        auto next = std::make_shared<List>(*handlers_);
        next->erase(next->begin() + std::distance(handlers_->begin(), found));
        handlers_ = std::move(next);
    }

    static void UndoTracked(void* cell, std::uint64_t id) {
        if (Event* event = *static_cast<Event**>(cell)) event->RemoveId(id);
    }

    std::shared_ptr<const List> handlers_;
    std::uint64_t nextId_ = 1;
    // Where live handles find this event; null once it is destroyed. Made on the first Track().
    std::shared_ptr<Event*> cell_;
};

}  // namespace engine
