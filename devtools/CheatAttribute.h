#pragma once

#include <string>
#include <utility>

// The registration record of one cheat: the category it is listed under (empty: "Other") and
// the name on its button (empty: the operation's own name with spaces put in).
struct CheatAttribute {
    std::string CheatCategory;
    std::string CheatName;

    CheatAttribute() = default;
    explicit CheatAttribute(std::string category) : CheatCategory(std::move(category)) {}
    CheatAttribute(std::string category, std::string name)
        : CheatCategory(std::move(category)), CheatName(std::move(name)) {}
};
