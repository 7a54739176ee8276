#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/files/JsonFieldReader.h"

namespace SaveLoadSystem {

namespace detail {
using engine::detail::IsVector;

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
}  // namespace detail

class MementoReader;

// A record that lists its fields in `template <class Archive> bool Fields(Archive&)` is
// written and read through these (common/MementoFields.h).
template <class T>
nlohmann::json WriteFields(const T& record);
template <class T>
bool ReadFields(MementoReader& data, T& record);

// Values as memento files hold them. Floats are written as numbers that read back to the very
// same float; NaN and the infinities, which JSON has no numbers for, as "NaN", "Infinity" and
// "-Infinity". An enumeration is written as its number, a shared record as the record, and a
// class type by its own `nlohmann::json ToJson() const` or its field list.
class MementoWriter {
public:
    static nlohmann::json Float(double value);

    template <class T>
    static nlohmann::json Value(const T& value) {
        if constexpr (std::same_as<T, bool> || std::same_as<T, std::string> || std::integral<T>) {
            return nlohmann::json(value);
        } else if constexpr (std::floating_point<T>) {
            return Float(static_cast<double>(value));
        } else if constexpr (std::is_enum_v<T>) {
            return nlohmann::json(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (detail::IsVector<T>::value) {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& element : value) list.push_back(Value(element));
            return list;
        } else if constexpr (detail::IsSharedPtr<T>::value) {
            return Value(*value);
        } else if constexpr (requires { value.ToJson(); }) {
            return value.ToJson();
        } else {
            return WriteFields(value);
        }
    }
};

// Reads memento data strictly: a missing field or a value of the wrong shape or range fails the
// read and keeps the first reason ("field \"nodes[2].charge\" should be a number, found the
// text \"x\""). Readers of nested values share that reason with the reader they came from. Never
// throws. A JsonFieldReader that stops at the first error does the reading; this adds the
// floats' texts and the classes' own FromJson or field lists.
class MementoReader {
public:
    explicit MementoReader(const nlohmann::json& value)
        : reader_(value, std::string(), engine::JsonFailurePolicy::StopAtFirstError) {}
    MementoReader(const MementoReader&) = delete;
    MementoReader& operator=(const MementoReader&) = delete;

    const nlohmann::json& Value() const { return reader_.Value(); }
    // Where this reader is inside the memento data ("" at the top).
    const std::string& Path() const { return reader_.Path(); }

    // Reads field `name` of this object as T. On failure `out` keeps its value.
    // T: bool, an integer type, an enumeration, float, double, std::string, std::vector of
    // these, or a class with `bool FromJson(MementoReader&)` or a field list, or a shared one.
    template <class T>
    bool Read(std::string_view name, T& out) {
        MementoReader field(reader_.Field(name));
        return field.ReadValue(out);
    }

    // The same for a number that must lie from `min` to `max`: NaN never does, an infinity only
    // when the range reaches it.
    template <engine::detail::JsonNumber T>
    bool Read(std::string_view name, T& out, T min, T max) {
        MementoReader field(reader_.Field(name));
        return field.ReadValue(out, min, max);
    }

    // Reads this reader's own value as T.
    template <class T>
    bool ReadValue(T& out);
    template <engine::detail::JsonNumber T>
    bool ReadValue(T& out, T min, T max);

    // A reader over field `name`; when it is missing the failure is recorded and the reader
    // sees null, so anything read through it fails too.
    MementoReader Field(std::string_view name);

    // For a list: calls read(elementReader) for each element in order, each reader sharing this
    // one's failure and naming the element by its place ("mapNodesSave[3]"); stops at the first
    // element read returns false for. False when this is no list or an element failed.
    template <class F>
    bool ForEachElement(F read) {
        return reader_.ForEach([&](engine::JsonFieldReader& element, std::size_t) {
            MementoReader elementReader(std::move(element));
            if (read(elementReader)) return true;
            if (!elementReader.Failed()) elementReader.Fail("cannot be read");
            return false;
        });
    }

    // Records a failure about this value (the first one is kept) and returns false.
    bool Fail(std::string_view why) { return reader_.Problem(why); }
    bool Failed() const { return reader_.Failed(); }
    // The first failure ("" when there is none).
    std::string Why() const;

private:
    explicit MementoReader(engine::JsonFieldReader reader) : reader_(std::move(reader)) {}

    // The texts MementoWriter::Float writes for NaN and the infinities.
    static bool ReadNonFinite(const nlohmann::json& value, double& out);

    engine::JsonFieldReader reader_;
};

template <class T>
bool MementoReader::ReadValue(T& out) {
    if constexpr (std::floating_point<T>) {
        double special = 0.0;
        if (!Failed() && ReadNonFinite(Value(), special)) {
            out = static_cast<T>(special);
            return true;
        }
        return reader_.ReadValue(out);
    } else if constexpr (detail::IsVector<T>::value) {
        // Element by element through memento readers, so that a list of classes reads too.
        return reader_.ReadElements(out, [](engine::JsonFieldReader& element, auto& item) {
            MementoReader elementReader(std::move(element));
            return elementReader.ReadValue(item);
        });
    } else if constexpr (engine::detail::JsonScalar<T>) {
        return reader_.ReadValue(out);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!reader_.ReadValue(raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (detail::IsSharedPtr<T>::value) {
        typename T::element_type item{};
        if (!ReadValue(item)) return false;
        out = std::make_shared<typename T::element_type>(std::move(item));
        return true;
    } else {
        if (!reader_.ExpectObject()) return false;
        T item{};
        bool read = false;
        if constexpr (requires { item.FromJson(*this); }) {
            read = item.FromJson(*this);
        } else {
            read = ReadFields(*this, item);
        }
        if (!read) {
            if (!Failed()) Fail("cannot be read");
            return false;
        }
        out = std::move(item);
        return true;
    }
}

template <engine::detail::JsonNumber T>
bool MementoReader::ReadValue(T& out, T min, T max) {
    if constexpr (std::floating_point<T>) {
        double special = 0.0;
        if (!Failed() && ReadNonFinite(Value(), special)) {
            if (!(special >= static_cast<double>(min) && special <= static_cast<double>(max))) {
                return Fail(fmt::format("should be {}, found {}", engine::detail::NumberKind(min, max),
                                        engine::detail::DescribeJson(Value())));
            }
            out = static_cast<T>(special);
            return true;
        }
    }
    return reader_.ReadValue(out, min, max);
}

}  // namespace SaveLoadSystem
