/*
 * Tracks one effect and one ambient sound and sends volume changes to listeners. A request looks
 * up a template in the settings, destroys the sound it replaces and creates a new SoundElement
 * under the manager's object; scene loads and OnEnable() feed the ambient side. Mute, unmute and
 * load all end in SetVolume(), which stores the clamped value and raises OnVolumeChanged, while
 * the player's options go to the preferences and raise the same event.
 */
#include "content/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "common/CommonExtensions.h"
#include "engine/core/Color.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/files/Prefs.h"

namespace {

float ClampUnit(float value) {
    // std::clamp would hand NaN back, since its comparisons with NaN are false, so NaN is turned
    // into silence first.
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, 0.0f, 1.0f);
}

// Shared by both track classes, which have no common base. The element is watched rather than
// owned: once it is destroyed, Get() gives null and the call does nothing.
template <class Track>
void ResetTrack(Track& track) {
    if (SoundElement* element = track.audioElement.Get()) {
        element->StopAudio();
        element->PlayOneShotAudio();
    }
}

template <class Track>
void StopTrack(Track& track) {
    if (SoundElement* element = track.audioElement.Get()) element->StopAudio();
}

template <class Track>
void PlayTrack(Track& track) {
    if (SoundElement* element = track.audioElement.Get()) element->PlayOneShotAudio();
}

template <class Track>
void DestroyTrack(Track& track) {
    if (SoundElement* element = track.audioElement.Get()) element->DestroyAudio();
}

}  // namespace

void AudioManager::AudioTrack::ResetAudio() { ResetTrack(*this); }
void AudioManager::AudioTrack::StopAudio() { StopTrack(*this); }
void AudioManager::AudioTrack::PlayAudio() { PlayTrack(*this); }
void AudioManager::AudioTrack::DestroyAudio() { DestroyTrack(*this); }

void AudioManager::AudioAmbientTrack::ResetAudio() { ResetTrack(*this); }
void AudioManager::AudioAmbientTrack::StopAudio() { StopTrack(*this); }
void AudioManager::AudioAmbientTrack::PlayAudio() { PlayTrack(*this); }
void AudioManager::AudioAmbientTrack::DestroyAudio() { DestroyTrack(*this); }

void AudioManager::SetVolume(float value) {
    volume = ClampUnit(value);
    OnVolumeChanged.Raise(volume);
}

void AudioManager::SetAudioMute(bool isMuteAudio) {
    isAudioMute = isMuteAudio;
    // Unmuting goes to maxVolume, not to the volume before the mute: with maxVolume 1, a volume
    // set to 0.3 comes back as 1 after mute and unmute.
    SetVolume(isAudioMute ? 0.0f : maxVolume);
}

float AudioManager::SoundVolume() const { return ReadOption(SOUND_VOLUME_KEY); }

void AudioManager::SetSoundVolume(float value) { WriteOption(SOUND_VOLUME_KEY, value); }

float AudioManager::MusicVolume() const { return ReadOption(MUSIC_VOLUME_KEY); }

void AudioManager::SetMusicVolume(float value) { WriteOption(MUSIC_VOLUME_KEY, value); }

void AudioManager::PlayAudioSoundByLabel(AudioLabel label) {
    const AudioContainerSettings* sounds = Settings();
    if (sounds == nullptr || !sounds->audioCollection) {
        engine::Debug::Log("Brak elementow dzwiekow podpietych!");
        return;
    }
    const SoundElementTemplate* audio = sounds->GetAudioElementByLabel(label);
    if (audio == nullptr) return;
    // The label alone is not enough: the track record can outlive its sound, and once that is
    // destroyed a new element has to be made.
    if (currentSoundTrack && currentSoundTrack->IsTrackEqual(label) && currentSoundTrack->audioElement) {
        currentSoundTrack->ResetAudio();
        return;
    }
    if (currentSoundTrack) currentSoundTrack->DestroyAudio();
    // Cleared before Create(), so that if it gives no element there is no track left referring to
    // the destroyed sound.
    currentSoundTrack.reset();
    if (SoundElement* element = SoundElement::Create(*audio, SoundElement::Channel::SOUND, &GetObject())) {
        currentSoundTrack.emplace(element, label);
    }
}

void AudioManager::PlayAmbientSoundBySceneId(int sceneId) {
    const AudioContainerSettings* sounds = Settings();
    if (sounds == nullptr || !sounds->sceneAudioCollection) {
        engine::Debug::Log(
            CommonExtensions::SetColor("Brak elementow dzwiekow podpietych do kolekcji scen", engine::Color::Red()));
        return;
    }
    const SoundElementTemplate* audio = sounds->GetAudioElementBySceneId(sceneId);
    if (audio == nullptr) return;
    // Unlike an effect, a track still alive for this scene is left alone, so loading the same
    // scene again does not restart its music.
    if (currentAmbientTrack && currentAmbientTrack->IsTrackEqual(sceneId) && currentAmbientTrack->audioElement) return;
    if (currentAmbientTrack) currentAmbientTrack->DestroyAudio();
    currentAmbientTrack.reset();
    if (SoundElement* element = SoundElement::Create(*audio, SoundElement::Channel::MUSIC, &GetObject())) {
        currentAmbientTrack.emplace(element, sceneId);
    }
}

void AudioManager::AttachEvents() {
    GetEngine().GetScenes().OnSceneLoaded.Subscribe<&AudioManager::HandleSceneLoaded>(this);
}

void AudioManager::DetachEvents() {
    SingletonSaveableManager::DetachEvents();
    GetEngine().GetScenes().OnSceneLoaded.Unsubscribe<&AudioManager::HandleSceneLoaded>(this);
}

void AudioManager::LoadManager(AudioManagerMemento& memento) { SetAudioMute(memento.IsAudioMutedSave()); }

void AudioManager::HandleSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode) {
    static_cast<void>(mode);
    PlayAmbientSoundBySceneId(scene.buildIndex);
}

void AudioManager::OnEnable() {
    SingletonSaveableManager::OnEnable();
    SetAudioMute(isAudioMute);
    const engine::Scene& active = GetEngine().GetScenes().GetActiveScene();
    // The active scene may have loaded before this manager was listening, so its track is started
    // here; should OnSceneLoaded come for it as well, the same-scene check keeps the track from
    // starting twice.
    if (active.IsValid()) PlayAmbientSoundBySceneId(active.buildIndex);
}

const AudioContainerSettings* AudioManager::Settings() const {
    return settings != nullptr ? settings : AudioContainerSettings::Instance();
}

engine::Prefs& AudioManager::Store() const { return prefs != nullptr ? *prefs : engine::Prefs::Default(); }

float AudioManager::ReadOption(std::string_view key) const { return ClampUnit(Store().GetFloat(key, 1.0f)); }

void AudioManager::WriteOption(std::string_view key, float value) {
    engine::Prefs& store = Store();
    // Stored before the event is raised, so a listener that reads SoundVolume() or MusicVolume()
    // gets the new value. The global volume itself does not change here.
    store.SetFloat(key, ClampUnit(value));
    store.Save();
    // Playing sounds take the new option at once.
    OnVolumeChanged.Raise(volume);
}
