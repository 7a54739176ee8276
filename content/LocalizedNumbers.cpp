#include "content/LocalizedNumbers.h"

namespace localizednumbers {

std::string DecimalSeparator(const TextLookup& texts) {
    if (!texts) return ".";
    const std::string separator = texts(kDecimalSeparatorKey);
    // One visible character, never the key or a whole word that would garble the number.
    if (separator == "," || separator == ".") return separator;
    return ".";
}

std::string WithDecimalSeparator(std::string number, std::string_view separator) {
    if (separator == ".") return number;
    const std::size_t point = number.find('.');
    if (point != std::string::npos) number.replace(point, 1, separator);
    return number;
}

}  // namespace localizednumbers
