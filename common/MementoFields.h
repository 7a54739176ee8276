#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "common/MementoBase.h"
#include "common/MementoReader.h"

namespace SaveLoadSystem {

// A saved record lists its fields once, in one member
//
//     template <class Archive> bool Fields(Archive& a);
//
// that both writes and reads them: `a.Field("name", member)`, with the range a read value must
// lie in where it has one, chained with && so that reading stops at the first bad field. The
// order of the calls is the order fields are checked in (files list their keys sorted). Work
// that only a read needs (rebuilding sets, sorting, building a value from its saved parts)
// goes under `if constexpr (Archive::kReading)`; the writer's checks always pass.
//
// FieldWriter fills a JSON object; FieldReader reads one strictly through a MementoReader,
// whose first failure names the field's path.

// A value with its own way into a field: `nlohmann::json Write(const T&) const` and
// `bool Read(MementoReader& record, std::string_view field, T& out) const`, which reads field
// `field` of the record and reports a bad value itself.
template <class C, class T>
concept FieldCodec = requires(const C& codec, const T& value, MementoReader& record, std::string_view name, T& out) {
    { codec.Write(value) } -> std::convertible_to<nlohmann::json>;
    { codec.Read(record, name, out) } -> std::same_as<bool>;
};

template <class T>
concept RangedValue = engine::detail::JsonNumber<T> || std::is_enum_v<T>;

class FieldWriter {
public:
    static constexpr bool kReading = false;

    template <class T>
    bool Field(std::string_view name, const T& value) {
        out_[std::string(name)] = MementoWriter::Value(value);
        return true;
    }
    template <RangedValue T>
    bool Field(std::string_view name, const T& value, T, T) {
        return Field(name, value);
    }
    template <class T, FieldCodec<T> C>
    bool Field(std::string_view name, const T& value, const C& codec) {
        out_[std::string(name)] = codec.Write(value);
        return true;
    }
    // A field older files may lack: it is always written.
    template <class T, class... Range>
    bool FieldIfPresent(std::string_view name, const T& value, Range... range) {
        return Field(name, value, range...);
    }
    // An object whose fields `fields(archive)` lists in place.
    template <class F>
    bool Object(std::string_view name, F fields) {
        FieldWriter inner;
        fields(inner);
        out_[std::string(name)] = std::move(inner.out_);
        return true;
    }
    template <class F>
    bool ObjectIfPresent(std::string_view name, F fields) {
        return Object(name, std::move(fields));
    }
    // A list of records read element by element, each element's fields straight from it.
    template <class T>
    bool Elements(std::string_view name, const std::vector<T>& list) {
        return Field(name, list);
    }
    // A list of records the record looks at (those of a live manager) or, when read, owns.
    template <class T>
    bool Objects(std::string_view name, const std::vector<T*>& view, const std::vector<std::unique_ptr<T>>&) {
        nlohmann::json list = nlohmann::json::array();
        for (const T* item : view) list.push_back(MementoWriter::Value(*item));
        out_[std::string(name)] = std::move(list);
        return true;
    }
    // None is written as null.
    template <class T>
    bool Optional(std::string_view name, const std::optional<T>& value) {
        out_[std::string(name)] = value ? MementoWriter::Value(*value) : nlohmann::json(nullptr);
        return true;
    }
    bool AtMost(std::string_view, std::size_t, std::string_view) { return true; }
    bool IsObject() { return true; }
    bool Check(bool, std::string_view) { return true; }
    bool Check(bool, std::string_view, std::string_view) { return true; }

    nlohmann::json Take() { return std::move(out_); }

private:
    nlohmann::json out_ = nlohmann::json::object();
};

class FieldReader {
public:
    static constexpr bool kReading = true;

    explicit FieldReader(MementoReader& data) : data_(data) {}

    template <class T>
    bool Field(std::string_view name, T& value) {
        return data_.Read(name, value);
    }
    template <RangedValue T>
    bool Field(std::string_view name, T& value, T min, T max) {
        if constexpr (std::is_enum_v<T>) {
            using Raw = std::underlying_type_t<T>;
            Raw raw{};
            if (!data_.Read(name, raw, static_cast<Raw>(min), static_cast<Raw>(max))) return false;
            value = static_cast<T>(raw);
            return true;
        } else {
            return data_.Read(name, value, min, max);
        }
    }
    template <class T, FieldCodec<T> C>
    bool Field(std::string_view name, T& value, const C& codec) {
        return codec.Read(data_, name, value);
    }
    // Missing or null keeps `value`.
    template <class T, class... Range>
    bool FieldIfPresent(std::string_view name, T& value, Range... range) {
        return IsAbsent(name) || Field(name, value, range...);
    }
    // The object's fields are read from it as they are, so a value of another shape fails at
    // its first field.
    template <class F>
    bool Object(std::string_view name, F fields) {
        MementoReader object = data_.Field(name);
        if (object.Failed()) return false;
        FieldReader inner(object);
        return fields(inner);
    }
    // Missing or null leaves the object as it is.
    template <class F>
    bool ObjectIfPresent(std::string_view name, F fields) {
        return IsAbsent(name) || Object(name, std::move(fields));
    }
    template <class T>
    bool Elements(std::string_view name, std::vector<T>& list) {
        std::vector<T> read;
        const bool ok = ForEachOf(name, [&](FieldReader& element) {
            T item{};
            if (!item.Fields(element)) return false;
            read.push_back(std::move(item));
            return true;
        });
        if (ok) list = std::move(read);
        return ok;
    }
    template <class T>
    bool Objects(std::string_view name, std::vector<T*>& view, std::vector<std::unique_ptr<T>>& owned) {
        std::vector<std::unique_ptr<T>> read;
        const bool ok = ForEachOf(name, [&](FieldReader& element) {
            auto item = std::make_unique<T>();
            if (!item->Fields(element)) return false;
            read.push_back(std::move(item));
            return true;
        });
        if (!ok) return false;
        view.clear();
        for (const auto& item : read) view.push_back(item.get());
        owned = std::move(read);
        return true;
    }
    // Missing or null reads as none.
    template <class T>
    bool Optional(std::string_view name, std::optional<T>& value) {
        if (IsAbsent(name)) {
            value.reset();
            return true;
        }
        T read{};
        if (!data_.Read(name, read)) return false;
        value = std::move(read);
        return true;
    }
    // A list field holding more than `limit` elements fails before any of them is read.
    bool AtMost(std::string_view name, std::size_t limit, std::string_view what) {
        const nlohmann::json& value = data_.Value();
        const auto list = value.is_object() ? value.find(name) : value.end();
        if (value.is_object() && list != value.end() && list->is_array() && list->size() > limit) {
            return data_.Field(name).Fail(
                fmt::format("holds {0} {1}, above the limit of {2}", list->size(), what, limit));
        }
        return true;
    }
    bool IsObject() { return data_.Value().is_object() || data_.Fail("should be an object"); }
    // A failure of the record itself, or of its field `field`.
    bool Check(bool ok, std::string_view why) { return ok || data_.Fail(why); }
    bool Check(bool ok, std::string_view field, std::string_view why) { return ok || data_.Field(field).Fail(why); }

private:
    bool IsAbsent(std::string_view name) const {
        const auto field = data_.Value().find(name);
        return field == data_.Value().end() || field->is_null();
    }
    template <class F>
    bool ForEachOf(std::string_view name, F read) {
        MementoReader list = data_.Field(name);
        if (list.Failed()) return false;
        return list.ForEachElement([&](MementoReader& element) {
            FieldReader fields(element);
            return read(fields);
        });
    }

    MementoReader& data_;
};

// Writing never changes the record; Fields is one function for both ways, so it is not const.
template <class T>
nlohmann::json WriteFields(const T& record) {
    FieldWriter writer;
    const_cast<T&>(record).Fields(writer);
    return writer.Take();
}

template <class T>
bool ReadFields(MementoReader& data, T& record) {
    FieldReader reader(data);
    return record.Fields(reader);
}

// A memento whose fields Derived lists in its Fields. A read that fails leaves the memento as
// it was, or empty where Derived declares `static constexpr bool kEmptiedByFailedRead = true`.
template <class Derived>
class FieldsMemento : public MementoBase {
public:
    nlohmann::json ToJson() const final { return WriteFields(static_cast<const Derived&>(*this)); }

    bool FromJson(MementoReader& data) final {
        auto& self = static_cast<Derived&>(*this);
        Derived read;
        if (ReadFields(data, read)) {
            self = std::move(read);
            return true;
        }
        if constexpr (requires { Derived::kEmptiedByFailedRead; }) self = Derived{};
        return false;
    }
};

}  // namespace SaveLoadSystem

// Instantiates T::Fields for both archives where the field list is defined in a .cpp file.
#define CORVANE_MEMENTO_FIELDS(T)                          \
    template bool T::Fields(SaveLoadSystem::FieldWriter&); \
    template bool T::Fields(SaveLoadSystem::FieldReader&)
