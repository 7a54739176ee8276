#include "content/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/files/Prefs.h"

namespace {

float ClampUnit(float value) {
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void AudioManager::SetVolume(float value) {
    volume = ClampUnit(value);
    OnVolumeChanged.Raise(volume);
}

void AudioManager::SetAudioMute(bool isMuteAudio) {
    isAudioMute = isMuteAudio;
    SetVolume(isAudioMute ? 0.0f : maxVolume);
}

float AudioManager::SoundVolume() const { return ReadOption(SOUND_VOLUME_KEY); }

void AudioManager::SetSoundVolume(float value) { WriteOption(SOUND_VOLUME_KEY, value); }

float AudioManager::MusicVolume() const { return ReadOption(MUSIC_VOLUME_KEY); }

void AudioManager::SetMusicVolume(float value) { WriteOption(MUSIC_VOLUME_KEY, value); }

void AudioManager::LoadManager(AudioManagerMemento& memento) { SetAudioMute(memento.IsAudioMutedSave()); }

void AudioManager::OnEnable() {
    SingletonSaveableManager::OnEnable();
    SetAudioMute(isAudioMute);
}

engine::Prefs& AudioManager::Store() const { return prefs != nullptr ? *prefs : engine::Prefs::Default(); }

float AudioManager::ReadOption(std::string_view key) const { return ClampUnit(Store().GetFloat(key, 1.0f)); }

void AudioManager::WriteOption(std::string_view key, float value) {
    engine::Prefs& store = Store();
    store.SetFloat(key, ClampUnit(value));
    store.Save();
    // Playing sounds take the new option at once.
    OnVolumeChanged.Raise(volume);
}
