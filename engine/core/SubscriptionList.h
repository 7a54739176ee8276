#pragma once

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

namespace engine {

// The subscriptions one component made. Clear() detaches every one of them (and the list's
// destructor does the same), so a component subscribes as it attaches and needs a single call
// to detach. An event destroyed before the list is skipped safely.
class SubscriptionList {
public:
    SubscriptionList() = default;
    SubscriptionList(const SubscriptionList&) = delete;
    SubscriptionList& operator=(const SubscriptionList&) = delete;
    SubscriptionList(SubscriptionList&&) noexcept = default;
    SubscriptionList& operator=(SubscriptionList&&) noexcept = default;
    ~SubscriptionList() { Clear(); }

    template <auto Method, class T, class... Args>
    void Add(Event<Args...>& event, T* target) {
        items_.push_back(event.template Track<Method>(target));
    }

    // A handler that is not a member function; `owner` names it like Event::Subscribe does.
    template <class... Args>
    void Add(Event<Args...>& event, const void* owner, typename Event<Args...>::Handler handler) {
        items_.push_back(event.Track(HandlerKey{owner, nullptr}, std::move(handler)));
    }

    void Clear() {
        // Taken out first so that an undo that reaches this list again sees it empty.
        std::vector<Subscription> done = std::move(items_);
        items_.clear();
        done.clear();
    }

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }

private:
    std::vector<Subscription> items_;
};

}  // namespace engine
