#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "devtools/CheatAttribute.h"
#include "devtools/CheatBase.h"
#include "devtools/CheatInfo.h"

// The cheats the menu can list, in registration order. A container (a class derived from
// CheatBase) lists its static operations, each with its attribute, its own name and its
// parameters' names; the parameters' types come from the operation itself.
class KAPCheatsRegistry {
public:
    struct Registration {
        CheatAttribute attribute;
        CheatOperation operation;
    };

    // The registry the cheats manager reads.
    static KAPCheatsRegistry& Default();

    // Has a concrete container register its cheats; a container already added is not added again.
    template <class Container>
    requires std::derived_from<Container, CheatBase> &&(!std::is_abstract_v<Container>)void AddContainer() {
        const std::string name(Container::kTypeName);
        for (const std::string& added : containers_) {
            if (added == name) return;
        }
        containers_.push_back(name);
        Container::RegisterCheats(*this);
    }

    template <class Container, class... Args>
    requires std::derived_from<Container, CheatBase>
    void Add(CheatAttribute attribute, std::string operationName, void (*operation)(Args...),
             std::array<std::string_view, sizeof...(Args)> parameterNames = {}) {
        CheatOperation info;
        info.containerName = std::string(Container::kTypeName);
        info.operationName = std::move(operationName);
        static_cast<void>(parameterNames);  // an operation without parameters names none
        std::size_t index = 0;
        ((info.parameters.push_back({std::string(parameterNames[index]), std::string(TypeName<Args>())}), ++index),
         ...);
        info.invoke = [operation](const std::vector<CheatValue>& values) {
            Call(operation, values, std::index_sequence_for<Args...>{});
        };
        registrations_.push_back({std::move(attribute), std::move(info)});
    }

    const std::vector<Registration>& Registrations() const { return registrations_; }
    const std::vector<std::string>& Containers() const { return containers_; }
    void Clear();

    // The name of a parameter's type as the menu reads it.
    template <class T>
    static constexpr std::string_view TypeName() {
        using Plain = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<Plain, int>) return "int";
        if constexpr (std::is_same_v<Plain, float>) return "float";
        if constexpr (std::is_same_v<Plain, std::string>) return "string";
        if constexpr (std::is_same_v<Plain, bool>) return "bool";
        if constexpr (!std::is_same_v<Plain, int> && !std::is_same_v<Plain, float> &&
                      !std::is_same_v<Plain, std::string> && !std::is_same_v<Plain, bool>) {
            return Plain::kTypeName;
        }
    }

private:
    template <class T>
    static std::remove_cvref_t<T> ValueAt(const std::vector<CheatValue>& values, std::size_t index) {
        using Plain = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<Plain, int> || std::is_same_v<Plain, float> ||
                      std::is_same_v<Plain, std::string> || std::is_same_v<Plain, bool>) {
            if (index < values.size()) {
                if (const Plain* value = std::get_if<Plain>(&values[index])) return *value;
            }
        }
        return Plain{};
    }

    template <class... Args, std::size_t... Index>
    static void Call(void (*operation)(Args...), const std::vector<CheatValue>& values, std::index_sequence<Index...>) {
        operation(ValueAt<Args>(values, Index)...);
    }

    std::vector<std::string> containers_;
    std::vector<Registration> registrations_;
};
