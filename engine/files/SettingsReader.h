#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/files/JsonFieldReader.h"

namespace engine {

// Reads the fields of one settings object with defaults, tolerant but loud: a field of the
// wrong type or out of range, and (on ReportUnknownFields) a field nobody asked for, is logged
// as a warning naming the file and the field, and the default is used. A settings class reads
// each of its fields once through Get, which is its single declaration of name, type and default.
// Every warning is counted, per reader and for the whole process, so tests of the shipped
// content can fail on them. A JsonFieldReader that logs and goes on does the reading; every
// line has its form behind "Settings ".
class SettingsReader {
public:
    // `source` names the file (or what the object came from) in warnings.
    SettingsReader(const nlohmann::json& object, std::string source);

    template <class T>
    T Get(std::string_view field, T defaultValue) {
        return reader_.Get(field, std::move(defaultValue));
    }

    // As Get, and a value outside [min, max] is reported and clamped into it.
    template <detail::JsonNumber T>
    T Get(std::string_view field, T defaultValue, T min, T max) {
        return reader_.Get(field, defaultValue, min, max);
    }

    // A nested object; its warnings name the field path ("outer.inner"). A missing field gives
    // a reader of defaults, one of another type also a warning.
    SettingsReader Object(std::string_view field) { return SettingsReader(reader_.Object(field)); }

    // The raw value of a field (none when missing), for shapes Get does not cover; marks it known.
    const nlohmann::json* Raw(std::string_view field) { return reader_.Find(field); }
    bool Has(std::string_view field) const { return reader_.Has(field); }
    // Declares a field read by other means, so ReportUnknownFields leaves it alone.
    void MarkKnown(std::string_view field) { reader_.MarkKnown(field); }

    // Warns about every field of the object that no Get/Raw/Object/MarkKnown asked for.
    void ReportUnknownFields() { reader_.ReportUnknownFields(); }

    // Warnings of this reader and of the readers made from it by Object().
    int Warnings() const { return reader_.ProblemCount(); }
    const std::string& Source() const { return reader_.Source(); }

    // Logs a settings warning about `source` and counts it; loaders use it for their own problems.
    static void Warn(std::string_view source, std::string_view text);
    // Every settings warning of the process so far.
    static int TotalWarnings();

private:
    explicit SettingsReader(JsonFieldReader reader) : reader_(std::move(reader)) {}

    JsonFieldReader reader_;
};

}  // namespace engine
