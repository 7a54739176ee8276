#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

// Something found in collections by its 32-bit id.
class IIDEquatable {
public:
    virtual ~IIDEquatable() = default;
    virtual int ID() const = 0;
    virtual bool IDEqual(int otherId) const { return ID() == otherId; }
};

// Lets go of drawings, subscriptions and registrations.
class ICleanable {
public:
    virtual ~ICleanable() = default;
    virtual void CleanData() = 0;
};

// Removes the object's drawing.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void Destroy() = 0;
};

// A copy of the persistent state, without drawing or listeners.
template <class T>
class IObjectCloneable {
public:
    virtual ~IObjectCloneable() = default;
    virtual T Clone() const = 0;
};

namespace ids {

// Reaches the element whether the collection holds values, pointers or smart pointers.
template <class E>
decltype(auto) Deref(E& element) {
    if constexpr (std::is_pointer_v<std::remove_cvref_t<E>>) {
        return (*element);
    } else if constexpr (requires {
                             element.get();
                             *element;
                         }) {
        return (*element);
    } else {
        return (element);
    }
}

}  // namespace ids

// By-id lookups over any vector of id-equatable elements: linear scans, first match wins.
// The returned pointer points at the element (or, for pointer collections, the pointee).
template <class Container>
auto* GetElementByID(Container& items, int id) {
    using Element = std::remove_reference_t<decltype(ids::Deref(*items.begin()))>;
    for (auto& item : items) {
        auto& element = ids::Deref(item);
        if (element.IDEqual(id)) return &element;
    }
    return static_cast<Element*>(nullptr);
}

template <class Container>
bool ContainsElementByID(const Container& items, int id) {
    for (const auto& item : items) {
        if (ids::Deref(item).IDEqual(id)) return true;
    }
    return false;
}

// Removes the first element with the id; returns whether one was removed.
template <class Container>
bool RemoveElementByID(Container& items, int id) {
    for (auto it = items.begin(); it != items.end(); ++it) {
        if (ids::Deref(*it).IDEqual(id)) {
            items.erase(it);
            return true;
        }
    }
    return false;
}

// Removes every element with the id, scanning from the last to the first; returns how many.
template <class Container>
int RemoveAllElementsByID(Container& items, int id) {
    int removed = 0;
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(items.size()) - 1; i >= 0; --i) {
        if (ids::Deref(items[static_cast<std::size_t>(i)]).IDEqual(id)) {
            items.erase(items.begin() + i);
            ++removed;
        }
    }
    return removed;
}
