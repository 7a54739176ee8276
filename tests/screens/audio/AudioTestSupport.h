#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/AudioContainerSettings.h"
#include "content/AudioManager.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/files/Prefs.h"
#include "engine/files/SettingsReader.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

// Sound tables read from inline JSON.
inline AudioContainerSettings ReadAudioSettings(const std::string& text) {
    const nlohmann::json document = nlohmann::json::parse(text);
    engine::SettingsReader reader(document, "AudioTestSettings");
    return AudioContainerSettings::Read(reader);
}

// Two effects (a click and a fading win), two scenes with ambient tracks (1 and 2) and one
// without (3).
inline constexpr const char* kAudioTestTables = R"({
  "audioCollection": [
    {"label": "UI_BUTTON_CLICK", "audio": {"clip": "Audio/click.ogg"}},
    {"label": "NODE_CLICK", "audio": {"clip": "Audio/node.ogg"}},
    {"label": "WIN", "audio": {"clip": "Audio/win.ogg", "isFade": true}}
  ],
  "sceneAudioCollection": [
    {"sceneName": "Menu", "sceneId": 1, "audio": {"clip": "Audio/menu.ogg"}},
    {"sceneName": "Battle", "sceneId": 2, "audio": {"clip": "Audio/battle.ogg"}}
  ]
})";

// Given an engine with the recording audio backend, the scenes 1 to 3 and an audio manager
// playing from the test tables, its preferences in a scratch folder.
class AudioFixture {
public:
    explicit AudioFixture(const std::string& tables = kAudioTestTables) : settings_(ReadAudioSettings(tables)) {
        environment_.Set("CORVANE_DATA_HOME", (folder_ / "home").string());
        environment_.Set("CORVANE_CONFIG_HOME", (folder_ / "config").string());
        for (int scene = 1; scene <= 3; ++scene) {
            engine_.GetScenes().RegisterScene(scene, "Scene" + std::to_string(scene), [](engine::Engine&) {});
        }
        engine::Object* object = engine_.CreateObject("Audio");
        engine_.DontDestroyOnLoad(object);
        object->SetActive(false);
        audio_ = object->AddComponent<AudioManager>();
        audio_->prefs = &prefs_;
        audio_->settings = &settings_;
        object->SetActive(true);
        audio_->AttachEvents();
    }

    engine::HeadlessAudioBackend& Backend() { return static_cast<engine::HeadlessAudioBackend&>(engine_.GetAudio()); }
    // The playing voice of a clip file, or none.
    const engine::HeadlessAudioBackend::Voice* VoiceOf(const std::string& clip) {
        for (const auto& voice : Backend().Voices()) {
            if (Backend().ClipPath(voice.clip).ends_with(clip)) return &voice;
        }
        return nullptr;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.Tick();
    }
    // One second of 1/60 s frames and one more, so that a fade of a second has ended.
    void PastASecond() { Frames(61); }

    ScratchFolder folder_;
    ScopedEnvironment environment_;
    engine::Prefs prefs_{folder_ / "prefs.json"};
    AudioContainerSettings settings_;
    engine::Engine engine_;
    AudioManager* audio_ = nullptr;
};
