#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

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

    void Subscribe(HandlerKey key, Handler handler) {
        auto next = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        next->push_back(Entry{key, std::move(handler)});
        handlers_ = std::move(next);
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
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> handlers_;
};

}  // namespace engine
