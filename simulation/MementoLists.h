#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "common/MementoReader.h"

// Reads the list `field` of model objects, calling read(elementReader) for each element in
// order; read returns false on a bad element. The first failure, with the element's place,
// becomes the failure of `data`.
template <class ReadElement>
bool ReadObjectList(SaveLoadSystem::MementoReader& data, std::string_view field, ReadElement read) {
    SaveLoadSystem::MementoReader list = data.Field(field);
    if (list.Failed()) return false;
    if (!list.Value().is_array()) return list.Fail(fmt::format("field \"{}\" should be a list", field));
    for (std::size_t i = 0; i < list.Value().size(); ++i) {
        SaveLoadSystem::MementoReader element(list.Value()[i]);
        if (!read(element)) {
            const std::string why = element.Failed() ? element.Why() : std::string("cannot be read");
            return list.Fail(fmt::format("{}[{}]: {}", field, i, why));
        }
    }
    return true;
}
