#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Reads one JSON value as T; false when the value has another type or does not fit.
template <class T>
bool ReadSettingsValue(const nlohmann::json& value, T& out) {
    if constexpr (std::same_as<T, nlohmann::json>) {
        out = value;
        return true;
    } else if constexpr (std::same_as<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.get<std::string>();
        return true;
    } else if constexpr (std::integral<T>) {
        if (value.is_number_unsigned()) {
            auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(number);
            return true;
        }
        if (!value.is_number_integer()) return false;
        auto number = value.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (number < 0) return false;
        } else {
            if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return false;
        }
        out = static_cast<T>(number);
        return true;
    } else if constexpr (std::floating_point<T>) {
        if (!value.is_number()) return false;
        auto number = value.get<double>();
        if (number > std::numeric_limits<T>::max() || number < std::numeric_limits<T>::lowest()) return false;
        out = static_cast<T>(number);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) return false;
        T list;
        list.reserve(value.size());
        for (const nlohmann::json& element : value) {
            typename T::value_type item{};
            if (!ReadSettingsValue(element, item)) return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "SettingsReader cannot read this type; read it through Raw()");
    }
}

// What a field of type T should hold, for warnings.
template <class T>
std::string SettingsKind() {
    if constexpr (std::same_as<T, nlohmann::json>) {
        return "any value";
    } else if constexpr (std::same_as<T, bool>) {
        return "true or false";
    } else if constexpr (std::same_as<T, std::string>) {
        return "a text";
    } else if constexpr (std::integral<T>) {
        return fmt::format("a whole number from {} to {}", std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::max());
    } else if constexpr (std::floating_point<T>) {
        return fmt::format("a number from {} to {}", std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max());
    } else if constexpr (IsVector<T>::value) {
        return "a list of which each element is " + SettingsKind<typename T::value_type>();
    }
}

}  // namespace detail

// Reads the fields of one settings object with defaults, tolerant but loud: a field of the
// wrong type or out of range, and (on ReportUnknownFields) a field nobody asked for, is logged
// as a warning naming the file and the field, and the default is used. A settings class reads
// each of its fields once through Get, which is its single declaration of name, type and default.
// Every warning is counted, per reader and for the whole process, so tests of the shipped
// content can fail on them.
class SettingsReader {
public:
    // `source` names the file (or what the object came from) in warnings.
    SettingsReader(const nlohmann::json& object, std::string source);

    template <class T>
    T Get(std::string_view field, T defaultValue) {
        const nlohmann::json* value = Raw(field);
        if (value == nullptr) return defaultValue;
        T result{};
        if (!detail::ReadSettingsValue(*value, result)) {
            Warn(fmt::format("field \"{}{}\" should be {}, found {}; using the default", prefix_, field,
                             detail::SettingsKind<T>(), Describe(*value)));
            return defaultValue;
        }
        return result;
    }

    // As Get, and a value outside [min, max] is reported and clamped into it.
    template <class T>
    requires std::integral<T> || std::floating_point<T> T Get(std::string_view field, T defaultValue, T min, T max) {
        T value = Get(field, defaultValue);
        if (value < min || value > max) {
            T clamped = value < min ? min : max;
            Warn(fmt::format("field \"{}{}\" is {}, outside {} to {}; using {}", prefix_, field, value, min, max,
                             clamped));
            return clamped;
        }
        return value;
    }

    // A nested object; its warnings name the field path ("outer.inner"). A missing field gives
    // a reader over an empty object, one of another type also a warning.
    SettingsReader Object(std::string_view field);

    // The raw value of a field (none when missing), for shapes Get does not cover; marks it known.
    const nlohmann::json* Raw(std::string_view field);
    bool Has(std::string_view field) const;
    // Declares a field read by other means, so ReportUnknownFields leaves it alone.
    void MarkKnown(std::string_view field);

    // Warns about every field of the object that no Get/Raw/Object/MarkKnown asked for.
    void ReportUnknownFields();

    // Warnings of this reader and of the readers made from it by Object().
    int Warnings() const { return *warnings_; }
    const std::string& Source() const { return source_; }

    // Logs a settings warning about `source` and counts it; loaders use it for their own problems.
    static void Warn(std::string_view source, std::string_view text);
    // Every settings warning of the process so far.
    static int TotalWarnings();

private:
    SettingsReader(const nlohmann::json& object, std::string source, std::string prefix, std::shared_ptr<int> warnings);

    void Warn(std::string_view text);
    static std::string Describe(const nlohmann::json& value);

    const nlohmann::json& object_;
    std::string source_;
    std::string prefix_;
    std::shared_ptr<int> warnings_;
    std::vector<std::string> known_;
};

}  // namespace engine
