#pragma once

#include <functional>
#include <string>
#include <string_view>

// Decimals that the player reads inside sentences follow the language: "1,5" where the language
// writes a comma, "1.5" in English. The separator is a text of its own, so each language's
// column says which one it uses.
namespace localizednumbers {

inline constexpr std::string_view kDecimalSeparatorKey = "GUI_DECIMAL_SEPARATOR";

using TextLookup = std::function<std::string(std::string_view key)>;

// The separator the lookup gives; "." when there is no lookup or it has no usable text (a
// missing key comes back as the key itself).
std::string DecimalSeparator(const TextLookup& texts);

// The number text with its "." replaced by the separator ("1.5" -> "1,5"); other texts unchanged.
std::string WithDecimalSeparator(std::string number, std::string_view separator);

}  // namespace localizednumbers
