#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One value typed into a cheat's parameter field.
using CheatValue = std::variant<int, float, std::string, bool>;

// One parameter of a registered operation: its name and the name of its type ("int",
// "float", "string", "bool", or the type's own name when the menu has no field for it).
struct CheatParameter {
    std::string name;
    std::string typeName;
};

// A registered operation: the container that holds it, its own name, its parameters in order,
// and how to call it with the typed values (a value missing or of another kind is the type's zero).
struct CheatOperation {
    std::string containerName;
    std::string operationName;
    std::vector<CheatParameter> parameters;
    std::function<void(const std::vector<CheatValue>&)> invoke;
};

struct CheatInfo {
    std::string cheatName;
    CheatOperation cachedInfo;
};

// A category of the menu with its cheats in registration order; equal by name.
struct CheatCategory {
    std::string categoryName;
    std::vector<CheatInfo> cheatsCollection;

    bool operator==(const CheatCategory& other) const { return categoryName == other.categoryName; }
};
