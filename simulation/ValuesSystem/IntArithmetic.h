#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace FernDock::Scripts::ValuesSystem {

// 32-bit int sums that wrap around like two's-complement hardware instead of being undefined,
// so absurd content values give absurd numbers rather than a crash in sanitized builds.
constexpr int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr int WrappingSub(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Float to int by truncation toward zero. Out-of-range values saturate and NaN gives 0, where a
// plain cast would be undefined.
inline int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace FernDock::Scripts::ValuesSystem
