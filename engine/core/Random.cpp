#include "engine/core/Random.h"

#include <fmt/format.h>

namespace engine {

namespace {

constexpr int kNoId = -1;

}  // namespace

Random::Random() : seed_(std::random_device{}()), engine_(seed_) {}

Random::Random(std::uint32_t seed) : seed_(seed), engine_(seed) {}

Random& Random::Default() {
    static Random random;
    return random;
}

void Random::Seed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits because the difference can overflow an int, as from -2000000000 to
    // 2000000000.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Draws below `limit` map evenly onto the span; the few above it are drawn again.
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
    // The loop rejects draws under 2^32 mod span, leaving a whole multiple of span. For span 10
    // the limit is 6: 0 to 5 are drawn again, and the other 4294967290 values give each remainder
    // equally often.
    std::uint32_t draw;
    do {
        draw = NextUInt();
    } while (draw < limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly, so 1 is never reached.
    return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f);
}

std::uint32_t Random::NextUInt() { return static_cast<std::uint32_t>(engine_()); }

Random::Uuid Random::NewUuid() {
    Uuid uuid{};
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = NextUInt();
        // Shifts take the lowest byte first, so the bytes don't depend on the machine's byte
        // order.
        for (int byte = 0; byte < 4; ++byte) uuid[word * 4 + byte] = static_cast<std::uint8_t>(bits >> (byte * 8));
    }
    uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0F) | 0x40);  // version 4
    uuid[8] = static_cast<std::uint8_t>((uuid[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return uuid;
}

int Random::NewId() {
    while (true) {
        // Hashes of 2^31 or more come out as negative ids; 0xFFFFFFFF becomes -1 and is drawn
        // again.
        int id = static_cast<int>(UuidHash(NewUuid()));
        if (id != kNoId) return id;
    }
}

std::string Random::UuidText(const Uuid& uuid) {
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < uuid.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02x}", uuid[i]);
    }
    return text;
}

std::uint32_t Random::UuidHash(const Uuid& uuid) {
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t byte : uuid) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return hash;
}

void IdStream::Seed(std::uint32_t seed) {
    // Spread the seed, so that neighbouring seeds walk unrelated orders.
    std::uint32_t key = seed * 0x9E3779B9u + 0x7F4A7C15u;
    key ^= key >> 16;
    key *= 0x85EBCA6Bu;
    key ^= key >> 13;
    key_ = key;
    counter_ = 0;
}

std::uint32_t IdStream::Mix(std::uint32_t value) const {
    // Each step is a bijection of 32-bit values: xor with a constant, a right xor-shift,
    // multiplication by an odd number.
    value ^= key_;
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value ^ (key_ >> 7);
}

int IdStream::NextId() {
    while (true) {
        const int id = static_cast<int>(Mix(counter_++));
        if (id != kNoId) return id;
    }
}

}  // namespace engine
