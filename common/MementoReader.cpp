#include "common/MementoReader.h"

#include <fmt/format.h>

namespace SaveLoadSystem {

namespace {

std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "nothing";
        case nlohmann::json::value_t::boolean: return "true or false";
        case nlohmann::json::value_t::string: return fmt::format("the text \"{}\"", value.get<std::string>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return fmt::format("the number {}", value.dump());
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return value.type_name();
    }
}

}  // namespace

nlohmann::json MementoWriter::Float(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

MementoReader MementoReader::Field(std::string_view name) {
    const nlohmann::json* field = Find(name);
    return MementoReader(field != nullptr ? *field : Null(), Join(name), state_);
}

bool MementoReader::Fail(std::string_view why) {
    if (state_->why.empty()) {
        state_->why = path_.empty() ? std::string(why) : fmt::format("field \"{}\" {}", path_, why);
    }
    return false;
}

const nlohmann::json* MementoReader::Find(std::string_view name) {
    if (!value_->is_object()) {
        WrongShape("an object");
        return nullptr;
    }
    auto found = value_->find(name);
    if (found == value_->end()) {
        MementoReader missing(Null(), Join(name), state_);
        missing.Fail("is missing");
        return nullptr;
    }
    return &*found;
}

std::string MementoReader::Join(std::string_view name) const {
    return path_.empty() ? std::string(name) : fmt::format("{}.{}", path_, name);
}

bool MementoReader::WrongShape(std::string_view expected) {
    return Fail(fmt::format("should be {}, found {}", expected, Describe(*value_)));
}

bool MementoReader::ReadFloat(double& out, double lowest, double highest) {
    const nlohmann::json& value = *value_;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") {
            out = std::numeric_limits<double>::quiet_NaN();
        } else if (text == "Infinity") {
            out = std::numeric_limits<double>::infinity();
        } else if (text == "-Infinity") {
            out = -std::numeric_limits<double>::infinity();
        } else {
            return WrongShape("a number");
        }
        return true;
    }
    if (!value.is_number()) return WrongShape("a number");
    const double number = value.get<double>();
    if (number < lowest || number > highest) return WrongShape("a number in range");
    out = number;
    return true;
}

const nlohmann::json& MementoReader::Null() {
    static const nlohmann::json null;
    return null;
}

}  // namespace SaveLoadSystem
