#pragma once

#include <string_view>
#include <vector>

#include "content/TutorialDefinition.h"
#include "content/TutorialType.h"

namespace engine {
class SettingsReader;
}

// The tutorials' pages, from the settings asset "TutorialSettings", read on first use and kept.
// A definition that names no known type, and a page without a description key or a picture,
// are reported and left out.
class TutorialSettings {
public:
    static constexpr std::string_view kAssetName = "TutorialSettings";

    std::vector<TutorialDefinition> tutorials;

    const std::vector<TutorialDefinition>& Tutorials() const { return tutorials; }

    // The kept settings; empty when the asset is missing or damaged.
    static const TutorialSettings& Instance();
    // Forgets the kept settings; the next Instance() reads the asset again. For tests.
    static void ResetInstance();
    static TutorialSettings Read(engine::SettingsReader& reader);

    // The first definition of the type, or none.
    const TutorialDefinition* GetTutorialDefinition(TutorialType targetType) const;
};
