/*
 * Keeps the values of a material by parameter name, colours and floats in separate maps, so one
 * name can hold both a colour and a float.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace engine {

// A render material: a name and named parameters that a backend passes to its shader.
class Material {
public:
    explicit Material(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    void SetColor(std::string_view parameter, const Color& value) { colors_[std::string(parameter)] = value; }
    void SetFloat(std::string_view parameter, float value) { floats_[std::string(parameter)] = value; }
    const Color* GetColor(std::string_view parameter) const;
    const float* GetFloat(std::string_view parameter) const;

private:
    std::string name_;
    // The transparent comparator lets find take a string_view without building a std::string; the
    // setters still build one for the key.
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

// Null means the parameter was never set, which differs from a set black or zero. The pointer
// leads into the map: it stays valid when other parameters are added, and shows a later SetColor
// of the same name.
inline const Color* Material::GetColor(std::string_view parameter) const {
    auto it = colors_.find(parameter);
    return it != colors_.end() ? &it->second : nullptr;
}

inline const float* Material::GetFloat(std::string_view parameter) const {
    auto it = floats_.find(parameter);
    return it != floats_.end() ? &it->second : nullptr;
}

}  // namespace engine
