#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "content/AudioContainerSettings.h"
#include "content/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/files/Prefs.h"
#include "engine/files/SettingsReader.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace test_support {

// Sound tables with a clip per label, named after it, and no ambient tracks.
inline AudioContainerSettings EveryLabelAudioTables() {
    using Label = AudioContainerSettings::AudioLabel;
    nlohmann::json sounds = nlohmann::json::array();
    for (int value = 0; value < AudioContainerSettings::kAudioLabelCount; ++value) {
        const std::string name(AudioContainerSettings::AudioLabelName(static_cast<Label>(value)));
        sounds.push_back({{"label", name}, {"audio", {{"clip", "Audio/" + name + ".ogg"}}}});
    }
    const nlohmann::json document = {{"audioCollection", sounds}, {"sceneAudioCollection", nlohmann::json::array()}};
    engine::SettingsReader reader(document, "EveryLabelAudioTables");
    return AudioContainerSettings::Read(reader);
}

// The label of the effect sound playing last, "none" before any.
inline std::string PlayingLabel(const AudioManager& audio) {
    const auto& track = audio.CurrentSoundTrack();
    return track ? std::string(AudioContainerSettings::AudioLabelName(track->label)) : "none";
}

// An audio manager on its own object of `engine`, playing EveryLabelAudioTables, with its
// preferences in a scratch folder.
struct ListeningAudio {
    explicit ListeningAudio(engine::Engine& engine) {
        environment.Set("CORVANE_CONFIG_HOME", (folder / "config").string());
        engine::Object* object = engine.CreateObject("ListeningAudio");
        object->SetActive(false);
        audio = object->AddComponent<AudioManager>();
        audio->prefs = &prefs;
        audio->settings = &tables;
        object->SetActive(true);
    }

    std::string Playing() const { return PlayingLabel(*audio); }

    ScratchFolder folder;
    ScopedEnvironment environment;
    engine::Prefs prefs{folder / "prefs.json"};
    AudioContainerSettings tables = EveryLabelAudioTables();
    AudioManager* audio = nullptr;
};

}  // namespace test_support
