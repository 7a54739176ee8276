#pragma once

#include <optional>
#include <string_view>

#include "common/SingletonSaveableManager.h"
#include "content/AudioContainerSettings.h"
#include "content/AudioManagerMemento.h"
#include "content/SoundElement.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {
class Prefs;
}  // namespace engine

// Plays the game's sounds and owns their volume: one effect sound at a time, named by a label,
// and the ambient track of the scene loaded last, both made from the audio settings as sound
// objects under the manager. One global volume (0 while muted, else
// MaxVolume) applies to everything; the player's two options scale it further, effects by the
// sound volume and the ambient tracks by the music volume. The mute flag is saved with the
// player's state, the two options are kept in the preferences.
class AudioManager : public SingletonSaveableManager<AudioManager, AudioManagerMemento> {
public:
    using AudioLabel = AudioContainerSettings::AudioLabel;

    // The effect sound playing last and its label.
    class AudioTrack {
    public:
        AudioTrack(SoundElement* audio, AudioLabel trackLabel) : label(trackLabel), audioElement(audio) {}
        explicit AudioTrack(SoundElement* audio) : audioElement(audio) {}

        AudioLabel label = AudioLabel::UI_BUTTON_CLICK;
        engine::Ref<SoundElement> audioElement;

        bool IsTrackEqual(AudioLabel other) const { return label == other; }
        // Stops, then plays from the start.
        void ResetAudio();
        void StopAudio();
        void PlayAudio();
        void DestroyAudio();
    };

    // The ambient track of a scene, by the scene's build index.
    class AudioAmbientTrack {
    public:
        AudioAmbientTrack(SoundElement* audio, int trackSceneId) : sceneId(trackSceneId), audioElement(audio) {}
        explicit AudioAmbientTrack(SoundElement* audio) : audioElement(audio) {}

        int sceneId = -1;
        engine::Ref<SoundElement> audioElement;

        bool IsTrackEqual(int otherSceneId) const { return sceneId == otherSceneId; }
        void ResetAudio();
        void StopAudio();
        void PlayAudio();
        void DestroyAudio();
    };

    static constexpr std::string_view kTypeName = "AudioManager";
    static constexpr std::string_view SOUND_VOLUME_KEY = "AUDIO_SOUND_VOLUME";
    static constexpr std::string_view MUSIC_VOLUME_KEY = "AUDIO_MUSIC_VOLUME";

    // The volume used when not muted.
    float maxVolume = 1.0f;
    // Where the player's volume options are kept; the game's own store when none.
    engine::Prefs* prefs = nullptr;
    // The sound tables; the shipped ones when none.
    const AudioContainerSettings* settings = nullptr;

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

    const std::optional<AudioTrack>& CurrentSoundTrack() const { return currentSoundTrack; }
    const std::optional<AudioAmbientTrack>& CurrentAmbientTrack() const { return currentAmbientTrack; }

    // The label's sound from its start: the one playing again for the same label, else a new
    // one in place of the last.
    void PlayAudioSoundByLabel(AudioLabel label);
    // The scene's ambient track in place of the current one; a scene without one, or the same
    // scene again, keeps what plays.
    void PlayAmbientSoundBySceneId(int sceneId);

    // Follows the scenes the engine loads with their ambient tracks.
    void AttachEvents() override;
    void DetachEvents() override;
    void LoadManager(AudioManagerMemento& memento) override;

    void HandleSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);

protected:
    void OnEnable() override;

private:
    const AudioContainerSettings* Settings() const;
    engine::Prefs& Store() const;
    float ReadOption(std::string_view key) const;
    void WriteOption(std::string_view key, float value);

    std::optional<AudioTrack> currentSoundTrack;
    std::optional<AudioAmbientTrack> currentAmbientTrack;
    float volume = 1.0f;
    bool isAudioMute = false;
};
