#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

// What a reader does about a field that is wrong.
enum class JsonFailurePolicy {
    // Each problem is logged when it is found and reading goes on; the field keeps its default.
    LogAndGoOn,
    // The first problem fails the read: it is kept, and every later read fails at once.
    StopAtFirstError,
    // Every problem is kept and reading goes on, so that one pass finds them all.
    CollectEveryProblem,
};

// One wrong field: where it is in the document ("nodes[3].x"; "" for the document itself) and
// what is wrong with it ("should be a number, found the text \"left\"").
struct JsonFieldProblem {
    std::string path;
    std::string what;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
concept JsonNumber = (std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T>;

// The values a reader converts by itself; lists of them are read element by element.
template <class T>
concept JsonScalar =
    std::same_as<T, nlohmann::json> || std::same_as<T, bool> || std::same_as<T, std::string> || JsonNumber<T>;

std::string DescribeJson(const nlohmann::json& value);

template <JsonNumber T>
std::string NumberKind(T min, T max) {
    if constexpr (std::integral<T>) {
        return fmt::format("a whole number from {} to {}", min, max);
    } else {
        return fmt::format("a number from {} to {}", min, max);
    }
}

// Reads a number as T within [min, max]; false with what is wrong otherwise.
template <JsonNumber T>
bool ReadJsonNumber(const nlohmann::json& value, T& out, T min, T max, std::string& what) {
    if constexpr (std::integral<T>) {
        if (!value.is_number_integer()) {
            what = "should be a whole number, found " + DescribeJson(value);
            return false;
        }
        bool inRange = false;
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            inRange = !std::cmp_less(number, min) && !std::cmp_greater(number, max);
            if (inRange) out = static_cast<T>(number);
        } else {
            const auto number = value.get<std::int64_t>();
            inRange = !std::cmp_less(number, min) && !std::cmp_greater(number, max);
            if (inRange) out = static_cast<T>(number);
        }
        if (!inRange) what = fmt::format("should be {}, found {}", NumberKind(min, max), DescribeJson(value));
        return inRange;
    } else {
        if (!value.is_number()) {
            what = "should be a number, found " + DescribeJson(value);
            return false;
        }
        const double number = value.get<double>();
        // Written so that NaN fails too.
        if (!(number >= static_cast<double>(min) && number <= static_cast<double>(max))) {
            what = fmt::format("should be {}, found {}", NumberKind(min, max), DescribeJson(value));
            return false;
        }
        out = static_cast<T>(number);
        return true;
    }
}

template <JsonScalar T>
bool ReadJsonScalar(const nlohmann::json& value, T& out, std::string& what) {
    if constexpr (std::same_as<T, nlohmann::json>) {
        out = value;
    } else if constexpr (std::same_as<T, bool>) {
        if (!value.is_boolean()) {
            what = "should be true or false, found " + DescribeJson(value);
            return false;
        }
        out = value.get<bool>();
    } else if constexpr (std::same_as<T, std::string>) {
        if (!value.is_string()) {
            what = "should be a text, found " + DescribeJson(value);
            return false;
        }
        out = value.get<std::string>();
    } else {
        return ReadJsonNumber(value, out, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(), what);
    }
    return true;
}

}  // namespace detail

// Walks a JSON document field by field: reads typed values (numbers with their ranges, texts,
// flags, lists, nested objects and lists of objects, optional fields with defaults) and names
// every problem by the file and the path of the field, in one form:
//
//     <file>: field "<path>" <what is wrong>
//     level.json: field "nodes[3].x" should be a number, found the text "left"
//
// (without the file part where the reader was given none, without the field part for the
// document itself). A reader is a place in the document; the readers made from it share its
// file, policy and problems and may outlive it. A field that is not there gives a reader that
// is not present: a required read through it reports "is missing" (once), and everything read
// below it fails quietly, so one missing object is one problem. Never throws.
class JsonFieldReader {
public:
    enum Need { Optional, Required };
    // Receives each message of a LogAndGoOn reader; without one, messages are logged as warnings.
    using Log = std::function<void(const std::string& message)>;

    // `source` names the file (or what the document came from) in messages.
    JsonFieldReader(const nlohmann::json& document, std::string source, JsonFailurePolicy policy, Log log = {});

    const nlohmann::json& Value() const { return *value_; }
    const std::string& Path() const { return path_; }
    const std::string& Source() const;
    JsonFailurePolicy Policy() const;
    // False for a field that is not in the document, one of the wrong shape that Object() or
    // List() turned down, and everything below them.
    bool IsPresent() const { return presence_ == Presence::Present; }
    // Whether there is a value to read; a missing field is reported here (once).
    bool Require();

    // A reader over field `name` of this object; asking marks the field known. Asking a value
    // that is no object is a problem.
    JsonFieldReader Field(std::string_view name);
    // A reader over entry `name` of an object read as a table, whose every key is an entry (a
    // theme's colours): nothing is marked known, so reading n entries costs n lookups, not n².
    JsonFieldReader Entry(std::string_view name);
    // The same, checked to be an object or a list: another shape is a problem and gives a reader
    // that is not present. A missing Required one is a problem too.
    JsonFieldReader Object(std::string_view name, Need need = Optional);
    JsonFieldReader List(std::string_view name, Need need = Optional);
    // For a list: its size (0 for anything else) and a reader over one element ("nodes[3]").
    std::size_t Size() const;
    JsonFieldReader Element(std::size_t index) const;
    // Calls read(element, index) for each element of this list, in order. True when this is a
    // list and every call returned true; under StopAtFirstError the first false ends it.
    template <class F>
    bool ForEach(F read);
    // The same for a list of objects: an element of another shape is a problem and skipped.
    template <class F>
    bool ForEachObject(F read);
    // Reads this list into `out`, each element by read(elementReader, item); `out` is replaced
    // only when every element was read.
    template <class T, class ReadElement>
    bool ReadElements(std::vector<T>& out, ReadElement read);

    // The raw value of a field (none when missing), for shapes the typed reads do not cover;
    // marks it known. Quiet: a missing field is no problem here.
    const nlohmann::json* Find(std::string_view name);
    bool Has(std::string_view name) const;
    // Declares a field read by other means, so ReportUnknownFields leaves it alone.
    void MarkKnown(std::string_view name);

    // Typed reads. T: nlohmann::json, bool, std::string, an integer type, float, double, or a
    // std::vector of these. On a problem `out` keeps its value and the read returns false.
    // This reader's own value:
    template <class T>
    bool ReadValue(T& out);
    template <detail::JsonNumber T>
    bool ReadValue(T& out, T min, T max);
    // A required field:
    template <class T>
    bool Read(std::string_view name, T& out) {
        return Field(name).ReadValue(out);
    }
    template <detail::JsonNumber T>
    bool Read(std::string_view name, T& out, T min, T max) {
        return Field(name).ReadValue(out, min, max);
    }
    // An optional field: when missing, `out` keeps its value quietly and the read returns false.
    template <class T>
    bool ReadOptional(std::string_view name, T& out);
    template <detail::JsonNumber T>
    bool ReadOptional(std::string_view name, T& out, T min, T max);
    // An optional field with its default, which a wrong value falls back to ("...; using the
    // default"); with a range, a value outside it is reported and clamped into it.
    template <class T>
    T Get(std::string_view name, T defaultValue);
    template <detail::JsonNumber T>
    T Get(std::string_view name, T defaultValue, T min, T max);

    // Checks this reader's value; another shape is a problem.
    bool ExpectObject();
    bool ExpectList();
    // Reports each field of this object that nothing asked for, with the fields that were asked.
    void ReportUnknownFields();

    // Records a problem about this value and returns false (for checks of the caller's own).
    // Under StopAtFirstError only the first problem is kept.
    bool Problem(std::string_view what) const;
    // Whether any problem was recorded, here or through a reader made from the same document.
    bool Failed() const;
    int ProblemCount() const;
    const std::vector<JsonFieldProblem>& Problems() const;
    // Each problem in the one form, with this reader's file.
    std::string Message(const JsonFieldProblem& problem) const;
    std::vector<std::string> Messages() const;

    static std::string FormatMessage(std::string_view source, std::string_view path, std::string_view what);
    // A value as messages name it: `the text "left"`, `the number 2.5`, `a list`, `nothing`.
    static std::string Describe(const nlohmann::json& value) { return detail::DescribeJson(value); }

private:
    enum class Presence {
        Present,
        // Not in an object that is there: reported by the first read that needs it.
        Missing,
        // Below something that is not there, or turned down: reads fail quietly.
        Absent,
    };
    struct State;

    JsonFieldReader(const nlohmann::json& value, std::string path, Presence presence, std::shared_ptr<State> state);

    bool Stopped() const;
    // The field of this object (none when missing or when this is no object), noted as known.
    const nlohmann::json* Lookup(std::string_view name);
    JsonFieldReader Checked(std::string_view name, Need need, bool (JsonFieldReader::*expect)());
    std::string Join(std::string_view name) const;
    static const nlohmann::json& Null();

    const nlohmann::json* value_;
    std::string path_;
    Presence presence_;
    std::shared_ptr<State> state_;
    // Appended to this reader's problems: what its caller uses instead.
    std::string_view fallback_;
    // Names asked for: views of the document's own keys, or of names kept in the state.
    std::vector<std::string_view> known_;
};

template <class F>
bool JsonFieldReader::ForEach(F read) {
    if (!ExpectList()) return false;
    bool all = true;
    for (std::size_t i = 0; i < value_->size(); ++i) {
        if (Stopped()) return false;
        JsonFieldReader element = Element(i);
        if (!read(element, i)) {
            all = false;
            if (Policy() == JsonFailurePolicy::StopAtFirstError) return false;
        }
    }
    return all;
}

template <class F>
bool JsonFieldReader::ForEachObject(F read) {
    return ForEach(
        [&](JsonFieldReader& element, std::size_t index) { return element.ExpectObject() && read(element, index); });
}

template <class T, class ReadElement>
bool JsonFieldReader::ReadElements(std::vector<T>& out, ReadElement read) {
    std::vector<T> list;
    list.reserve(Size());
    const bool all = ForEach([&](JsonFieldReader& element, std::size_t) {
        T item{};
        if (!read(element, item)) return false;
        list.push_back(std::move(item));
        return true;
    });
    if (all) out = std::move(list);
    return all;
}

template <class T>
bool JsonFieldReader::ReadValue(T& out) {
    if constexpr (detail::IsVector<T>::value) {
        return ReadElements(out, [](JsonFieldReader& element, auto& item) { return element.ReadValue(item); });
    } else {
        static_assert(detail::JsonScalar<T>, "JsonFieldReader cannot read this type; read it through Find()");
        if (!Require()) return false;
        std::string what;
        if (!detail::ReadJsonScalar(*value_, out, what)) return Problem(what);
        return true;
    }
}

template <detail::JsonNumber T>
bool JsonFieldReader::ReadValue(T& out, T min, T max) {
    if (!Require()) return false;
    std::string what;
    if (!detail::ReadJsonNumber(*value_, out, min, max, what)) return Problem(what);
    return true;
}

template <class T>
bool JsonFieldReader::ReadOptional(std::string_view name, T& out) {
    JsonFieldReader field = Field(name);
    return field.presence_ != Presence::Missing && field.ReadValue(out);
}

template <detail::JsonNumber T>
bool JsonFieldReader::ReadOptional(std::string_view name, T& out, T min, T max) {
    JsonFieldReader field = Field(name);
    return field.presence_ != Presence::Missing && field.ReadValue(out, min, max);
}

template <class T>
T JsonFieldReader::Get(std::string_view name, T defaultValue) {
    JsonFieldReader field = Field(name);
    if (!field.IsPresent()) return defaultValue;
    field.fallback_ = "using the default";
    T value = defaultValue;
    field.ReadValue(value);
    return value;
}

template <detail::JsonNumber T>
T JsonFieldReader::Get(std::string_view name, T defaultValue, T min, T max) {
    const T value = Get(name, defaultValue);
    if (value >= min && value <= max) return value;
    const T clamped = value < min ? min : max;
    Field(name).Problem(
        fmt::format("should be {}, found the number {}; using {}", detail::NumberKind(min, max), value, clamped));
    return clamped;
}

}  // namespace engine
