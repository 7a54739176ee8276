#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "common/MementoFields.h"

class AudioManager;

// The audio manager's saved state: only whether the sound is muted. The volumes the player
// sets are preferences, not part of the save.
class AudioManagerMemento : public SaveLoadSystem::FieldsMemento<AudioManagerMemento> {
public:
    static constexpr std::string_view kTypeName = "AudioManagerMemento";

    bool isAudioMuted = false;

    bool IsAudioMutedSave() const { return isAudioMuted; }

    void CreateMemento(IManager& sourceManager) override;
    void CreateMemento(const AudioManager& sourceManager);

    template <class Archive>
    bool Fields(Archive& a) {
        return a.Field("isAudioMuted", isAudioMuted);
    }
};
