#pragma once

#include <string_view>

#include "common/MementoReader.h"

// Reads the list `field` of model objects, calling read(elementReader) for each element in
// order; read returns false on a bad element. The first failure, named by the element's place
// ("mapNodesSave[3].nodeId"), becomes the failure of `data`.
template <class ReadElement>
bool ReadObjectList(SaveLoadSystem::MementoReader& data, std::string_view field, ReadElement read) {
    SaveLoadSystem::MementoReader list = data.Field(field);
    if (list.Failed()) return false;
    return list.ForEachElement(read);
}
