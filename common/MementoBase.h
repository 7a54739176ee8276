#pragma once

#include <concepts>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/IMemento.h"
#include "common/MementoReader.h"

namespace SaveLoadSystem {

// The base of every memento. A memento class
// - has a constructor without arguments (a fresh one is made for every save and load),
// - declares its name for the file envelope: static constexpr std::string_view kTypeName,
// - lists every persisted field once, in a field list that both writes and reads them
//   (FieldsMemento in common/MementoFields.h): floats round-trip exactly and non-finite values
//   survive; a missing field or one of the wrong shape or range fails the whole memento, which
//   then reads as "no memento". FromJson never throws.
class MementoBase : public IMemento {
public:
    void CreateMemento(IManager& sourceManager) override = 0;

    virtual nlohmann::json ToJson() const = 0;
    // False when the data has the wrong shape; the reader then holds the reason.
    virtual bool FromJson(MementoReader& data) = 0;
};

template <class U>
concept Memento = std::derived_from<U, MementoBase> && std::default_initializable<U> && requires {
    { U::kTypeName } -> std::convertible_to<std::string_view>;
};

}  // namespace SaveLoadSystem
