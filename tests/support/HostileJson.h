#pragma once

#include <string>
#include <vector>

// JSON values that readers of files must survive, each to be put where a reader expects a
// value. `unreadable` ones make the whole text unreadable; the others are valid JSON whose
// value no field of ours can hold as it is.
namespace hostilejson {

struct Value {
    const char* name;
    std::string text;
    bool unreadable;
};

inline std::string DeepList(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

inline std::vector<Value> Values() {
    return {
        {"number beyond double range", "1e999", true},
        {"negative number beyond double range", "-1e999", true},
        {"whole number beyond 64 bits", "123456789012345678901234567890", false},
        {"negative whole number beyond 64 bits", "-123456789012345678901234567890", false},
        {"largest 64-bit unsigned number", "18446744073709551615", false},
        {"lists nested 100000 deep", DeepList(100000), true},
        {"text that is not UTF-8", "\"\xff\xfe\xc3\x28\"", true},
    };
}

}  // namespace hostilejson
