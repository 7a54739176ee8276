#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace engine {

// The one seedable random source for ids and game decisions. The same seed gives the same
// sequence of draws, ids included, on every platform: ranges are drawn from the raw 32-bit
// output with our own unbiased mapping instead of the library's distributions, whose results
// differ between standard libraries.
class Random {
public:
    using Uuid = std::array<std::uint8_t, 16>;

    // A source seeded from the system's entropy.
    Random();
    explicit Random(std::uint32_t seed);

    // The process-wide source the game uses.
    static Random& Default();

    void Seed(std::uint32_t seed);
    // The seed given last, or the one drawn from the system's entropy.
    std::uint32_t SeedValue() const { return seed_; }

    // An int in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float from min to max (both may come out).
    float Range(float min, float max);
    // A float in [0, 1).
    float Value();
    std::uint32_t NextUInt();

    // A random (version 4) UUID from this source.
    Uuid NewUuid();
    // A fresh 32-bit id: the hash of a new UUID; never -1, the "no id" value.
    int NewId();

    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower-case hex.
    static std::string UuidText(const Uuid& uuid);
    // The 32-bit FNV-1a hash of the UUID's bytes.
    static std::uint32_t UuidHash(const Uuid& uuid);

private:
    std::uint32_t seed_ = 0;
    std::mt19937 engine_;
};

// Ids from a seeded walk through every 32-bit value in a scrambled order: a counter passed
// through a keyed mix in which every step can be undone, so no id comes twice within 2^32
// draws, and a draw costs a few multiplications. Never -1, the "no id" value.
class IdStream {
public:
    explicit IdStream(std::uint32_t seed = 0) { Seed(seed); }

    void Seed(std::uint32_t seed);
    int NextId();

private:
    std::uint32_t Mix(std::uint32_t value) const;

    std::uint32_t key_ = 0;
    std::uint32_t counter_ = 0;
};

}  // namespace engine
