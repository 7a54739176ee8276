/*
 * Copies the mute flag out of the audio manager and carries it to and from JSON.
 */
#include "content/AudioManagerMemento.h"

#include "content/AudioManager.h"

void AudioManagerMemento::CreateMemento(IManager& sourceManager) {
    if (const auto* audio = dynamic_cast<const AudioManager*>(&sourceManager)) CreateMemento(*audio);
}

void AudioManagerMemento::CreateMemento(const AudioManager& sourceManager) {
    isAudioMuted = sourceManager.IsAudioMute();
}

nlohmann::json AudioManagerMemento::ToJson() const { return nlohmann::json{{"isAudioMuted", isAudioMuted}}; }

bool AudioManagerMemento::FromJson(SaveLoadSystem::MementoReader& data) {
    bool muted = false;
    if (!data.Read("isAudioMuted", muted)) return false;
    // Assigned only after a successful read, so failed data leaves the old flag in place.
    isAudioMuted = muted;
    return true;
}
