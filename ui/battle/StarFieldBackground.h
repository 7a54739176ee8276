#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/drawing/IPainter.h"
#include "ui/battle/BattleLookSettings.h"

// The stars behind the map: small discs of a few sizes and brightnesses scattered over an area
// larger than the camera ever shows. The same seed always gives the same sky; the stars are
// worked out once, when the field is configured, and only painted afterwards. On start it also
// gives the main camera the look's background colour, the smallest size of its labels and the
// narrowest window shape it fits the map's width to.
class StarFieldBackground : public engine::Behaviour, public engine::IWorldDrawing {
public:
    struct Star {
        engine::Vector2 position;
        float radius = 0.0f;
        engine::Color color;
    };

    // Scatters the stars of these settings, replacing any there were.
    void Configure(const BattleLookSettings::StarField& settings, const engine::Color& background);

    const std::vector<Star>& Stars() const { return stars; }
    const engine::Color& BackgroundColor() const { return backgroundColor; }

    void DrawWorld(engine::IPainter& painter) const override;

    // Reference pixels; see BattleLookSettings::minimumLabelSize.
    float minimumLabelReferencePixels = 0.0f;
    // See BattleLookSettings::narrowestAspect.
    float narrowestAspect = 0.0f;

protected:
    void Start() override;

private:
    std::vector<Star> stars;
    engine::Color backgroundColor;
};
