/*
 * Works out a fixed list of stars from the seed and paints it in list order. Configure must run
 * before Start for its background colour to reach the main camera, since Start copies the camera
 * settings once and a later Configure changes only the stored values.
 */
#include "ui/battle/StarFieldBackground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Camera.h"

namespace {

// A small generator of its own, so that the sky depends on the seed alone and never on what
// else drew from the game's random numbers.
class StarFieldNumbers {
public:
    explicit StarFieldNumbers(std::uint32_t seed) : state(0x9E3779B97F4A7C15ull ^ seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= value < 1.
    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
    // count must not be 0, as the remainder divides by it; Configure returns early on empty lists.
    std::size_t Below(std::size_t count) { return static_cast<std::size_t>(Next() % count); }

private:
    std::uint64_t state;
};

}  // namespace

void StarFieldBackground::Configure(const BattleLookSettings::StarField& settings, const engine::Color& background) {
    backgroundColor = background;
    stars.clear();
    if (settings.radii.empty() || settings.colors.empty()) return;
    // The field runs from minus to plus half on both axes. Half sizes 10 and 5 give area 200, and
    // density 0.5 then gives 100 stars; a negative density gives none.
    const float area = 4.0f * settings.halfWidth * settings.halfHeight;
    const auto count = static_cast<std::size_t>(std::lround(std::max(0.0f, settings.density * area)));
    stars.reserve(count);
    StarFieldNumbers numbers(settings.seed);
    for (std::size_t i = 0; i < count; ++i) {
        Star star;
        // The draws have a fixed order, x before y in the braces; an extra or moved draw changes
        // the sky of a given seed.
        star.position = {(numbers.Unit() * 2.0f - 1.0f) * settings.halfWidth,
                         (numbers.Unit() * 2.0f - 1.0f) * settings.halfHeight};
        // Small stars are the most common.
        const std::size_t size = std::min(numbers.Below(settings.radii.size()), numbers.Below(settings.radii.size()));
        // The lower of two even draws favours the front of radii: of four entries, the first comes
        // up in about 7 of 16 cases and the last in 1.
        star.radius = settings.radii[size];
        star.color = settings.colors[numbers.Below(settings.colors.size())];
        stars.push_back(star);
    }
}

void StarFieldBackground::Start() {
    if (engine::Camera* camera = engine::Camera::Main()) {
        camera->backgroundColor = backgroundColor;
        camera->minimumLabelReferencePixels = minimumLabelReferencePixels;
        camera->narrowestAspect = narrowestAspect;
    }
}

void StarFieldBackground::DrawWorld(engine::IPainter& painter) const {
    for (const Star& star : stars) painter.Disc(star.position, star.radius, star.color);
}
