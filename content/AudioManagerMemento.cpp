/*
 * Copies the mute flag from a live audio manager; a manager of another type leaves the memento
 * unchanged.
 */
#include "content/AudioManagerMemento.h"

#include "content/AudioManager.h"

void AudioManagerMemento::CreateMemento(IManager& sourceManager) {
    if (const auto* audio = dynamic_cast<const AudioManager*>(&sourceManager)) CreateMemento(*audio);
}

void AudioManagerMemento::CreateMemento(const AudioManager& sourceManager) {
    isAudioMuted = sourceManager.IsAudioMute();
}
