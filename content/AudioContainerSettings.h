#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/SoundElement.h"
#include "engine/files/SettingsReader.h"

// Which sound goes with which moment: effect sounds by label and ambient tracks by the scene's
// build index, from the settings asset "Settings/AudioContainerSettings", read on first use
// and kept. A list the asset does not have is none, which the audio manager reports.
class AudioContainerSettings {
public:
    static constexpr std::string_view kAssetName = "AudioContainerSettings";

    enum class AudioLabel : std::int32_t {
        UI_BUTTON_CLICK = 0,
        WIN = 1,
        LOOSE = 2,
        MM_SCREEN_SWIPE = 3,
        UPGRADE_CLICK = 4,
        UPGRADE_BUY = 5,
        LVL_SELECT = 6,
        NODE_REATAKE = 7,
        NODE_CLICK = 8,
        GAME_UPGRADE_BUY = 9,
    };
    static constexpr int kAudioLabelCount = 10;

    struct SingleAudio {
        AudioLabel label = AudioLabel::UI_BUTTON_CLICK;
        SoundElementTemplate audio;
    };

    struct SingleSceneAudio {
        std::string sceneName;
        int sceneId = -1;
        SoundElementTemplate audio;

        void SetSceneName(std::string name) { sceneName = std::move(name); }
    };

    std::optional<std::vector<SingleAudio>> audioCollection;
    std::optional<std::vector<SingleSceneAudio>> sceneAudioCollection;

    // The kept settings, or none when the asset is missing or damaged (logged by the assets).
    static const AudioContainerSettings* Instance();
    // Forgets the kept settings; the next Instance() reads the asset again. For tests.
    static void ResetInstance();

    // Reads what it knows; bad entries are reported and skipped. Ambient tracks loop and fade
    // unless their entry says otherwise.
    static AudioContainerSettings Read(engine::SettingsReader& reader);

    // The template of the first entry with the label or scene id; none when there is none.
    const SoundElementTemplate* GetAudioElementByLabel(AudioLabel label) const;
    const SoundElementTemplate* GetAudioElementBySceneId(int sceneId) const;

    static std::string_view AudioLabelName(AudioLabel label);
    static std::optional<AudioLabel> AudioLabelFromName(std::string_view name);
};
