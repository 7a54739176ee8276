#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace SaveLoadSystem {

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
}  // namespace detail

class MementoReader;

// Values as memento files hold them. Floats are written as numbers that read back to the very
// same float; NaN and the infinities, which JSON has no numbers for, as "NaN", "Infinity" and
// "-Infinity". A class type is written by its own `nlohmann::json ToJson() const`.
class MementoWriter {
public:
    static nlohmann::json Float(double value);

    template <class T>
    static nlohmann::json Value(const T& value) {
        if constexpr (std::same_as<T, bool> || std::same_as<T, std::string> || std::integral<T>) {
            return nlohmann::json(value);
        } else if constexpr (std::floating_point<T>) {
            return Float(static_cast<double>(value));
        } else if constexpr (detail::IsVector<T>::value) {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& element : value) list.push_back(Value(element));
            return list;
        } else {
            return value.ToJson();
        }
    }
};

// Reads memento data strictly: a missing field or a value of the wrong shape or range fails the
// read and keeps the first reason ("field \"nodes[2].charge\" should be a number, found a
// text"). Readers of nested values share that reason with the reader they came from. Never
// throws. Readers are made in place and not copied (nested readers point at their parent's state).
class MementoReader {
public:
    explicit MementoReader(const nlohmann::json& value) : value_(&value), state_(&ownState_) {}
    MementoReader(const MementoReader&) = delete;
    MementoReader& operator=(const MementoReader&) = delete;

    const nlohmann::json& Value() const { return *value_; }
    // Where this reader is inside the memento data ("" at the top).
    const std::string& Path() const { return path_; }

    // Reads field `name` of this object as T. On failure `out` keeps its value.
    // T: bool, an integer type, float, double, std::string, std::vector of these, or a class
    // with `bool FromJson(MementoReader&)`.
    template <class T>
    bool Read(std::string_view name, T& out) {
        const nlohmann::json* field = Find(name);
        if (field == nullptr) return false;
        MementoReader child(*field, Join(name), state_);
        return child.ReadValue(out);
    }

    // Reads this reader's own value as T.
    template <class T>
    bool ReadValue(T& out);

    // A reader over field `name`; when it is missing the failure is recorded and the reader
    // sees null, so anything read through it fails too.
    MementoReader Field(std::string_view name);

    // Records a failure about this value (the first one is kept) and returns false.
    bool Fail(std::string_view why);
    bool Failed() const { return !state_->why.empty(); }
    const std::string& Why() const { return state_->why; }

private:
    struct State {
        std::string why;
    };

    MementoReader(const nlohmann::json& value, std::string path, State* state)
        : value_(&value), path_(std::move(path)), state_(state) {}

    const nlohmann::json* Find(std::string_view name);
    std::string Join(std::string_view name) const;
    bool WrongShape(std::string_view expected);
    bool ReadFloat(double& out, double lowest, double highest);

    static const nlohmann::json& Null();

    const nlohmann::json* value_;
    std::string path_;
    State ownState_;
    State* state_;
};

template <class T>
bool MementoReader::ReadValue(T& out) {
    const nlohmann::json& value = *value_;
    if constexpr (std::same_as<T, bool>) {
        if (!value.is_boolean()) return WrongShape("true or false");
        out = value.get<bool>();
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!value.is_string()) return WrongShape("a text");
        out = value.get<std::string>();
        return true;
    } else if constexpr (std::integral<T>) {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return WrongShape("a smaller number");
            out = static_cast<T>(number);
            return true;
        }
        if (!value.is_number_integer()) return WrongShape("a whole number");
        const auto number = value.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (number < 0) return WrongShape("a number not below 0");
        } else {
            if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
                return WrongShape("a number in range");
            }
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::floating_point<T>) {
        double number = 0.0;
        if (!ReadFloat(number, static_cast<double>(std::numeric_limits<T>::lowest()),
                       static_cast<double>(std::numeric_limits<T>::max()))) {
            return false;
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (detail::IsVector<T>::value) {
        if (!value.is_array()) return WrongShape("a list");
        T list;
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            MementoReader element(value[i], path_ + "[" + std::to_string(i) + "]", state_);
            typename T::value_type item{};
            if (!element.ReadValue(item)) return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else {
        if (!value.is_object()) return WrongShape("an object");
        T item{};
        if (!item.FromJson(*this)) {
            if (!Failed()) Fail("cannot be read");
            return false;
        }
        out = std::move(item);
        return true;
    }
}

}  // namespace SaveLoadSystem
