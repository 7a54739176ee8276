/*
 * Gives the floats JSON has no numbers for a text form and reads it back, and hands out child
 * readers and the first recorded failure.
 */
#include "common/MementoReader.h"

namespace SaveLoadSystem {

nlohmann::json MementoWriter::Float(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

MementoReader MementoReader::Field(std::string_view name) {
    engine::JsonFieldReader field = reader_.Field(name);
    // No value is read here, so a missing field has to be recorded now.
    field.Require();
    return MementoReader(std::move(field));
}

std::string MementoReader::Why() const {
    return Failed() ? reader_.Message(reader_.Problems().front()) : std::string();
}

// Matching is exact; false records no failure, and ReadValue then leaves the value to the ordinary
// number read.
bool MementoReader::ReadNonFinite(const nlohmann::json& value, double& out) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
    } else if (text == "Infinity") {
        out = std::numeric_limits<double>::infinity();
    } else if (text == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
    } else {
        return false;
    }
    return true;
}

}  // namespace SaveLoadSystem
