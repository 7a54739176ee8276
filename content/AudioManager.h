#pragma once

#include <string_view>

#include "common/SingletonSaveableManager.h"
#include "content/AudioManagerMemento.h"
#include "engine/core/Event.h"

namespace engine {
class Prefs;
}  // namespace engine

// Plays the game's sounds and owns their volume. One global volume (0 while muted, else
// MaxVolume) applies to everything; the player's two options scale it further, effects by the
// sound volume and the ambient tracks by the music volume. The mute flag is saved with the
// player's state, the two options are kept in the preferences.
class AudioManager : public SingletonSaveableManager<AudioManager, AudioManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "AudioManager";
    static constexpr std::string_view SOUND_VOLUME_KEY = "AUDIO_SOUND_VOLUME";
    static constexpr std::string_view MUSIC_VOLUME_KEY = "AUDIO_MUSIC_VOLUME";

    // The volume used when not muted.
    float maxVolume = 1.0f;
    // Where the player's volume options are kept; the game's own store when none.
    engine::Prefs* prefs = nullptr;

    // The new global volume, after every change of it or of one of the player's options.
    engine::Event<float> OnVolumeChanged;

    float Volume() const { return volume; }
    float MaxVolume() const { return maxVolume; }
    bool IsAudioMute() const { return isAudioMute; }

    // Clamps to 0..1 and tells every sound.
    void SetVolume(float value);
    // Muted: volume 0; else MaxVolume.
    void SetAudioMute(bool isMuteAudio);

    // The player's options, 0..1 (1 until set).
    float SoundVolume() const;
    void SetSoundVolume(float value);
    float MusicVolume() const;
    void SetMusicVolume(float value);

    void LoadManager(AudioManagerMemento& memento) override;

protected:
    void OnEnable() override;

private:
    engine::Prefs& Store() const;
    float ReadOption(std::string_view key) const;
    void WriteOption(std::string_view key, float value);

    float volume = 1.0f;
    bool isAudioMute = false;
};
