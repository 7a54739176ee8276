#pragma once

#include <string>

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Behaviour.h"

namespace engine {

// A sound on an object, played through the engine's audio backend. The clip is a sound file,
// relative to the shipped data folder unless absolute, read on the first Play. A looping
// source is the music track; any other plays once per Play. Disabling or destroying the
// object stops it.
class AudioSource : public Behaviour {
public:
    std::string clip;
    bool loop = false;

    float Volume() const { return volume_; }
    // 0..1; reaches the playing voice at once.
    void SetVolume(float volume);

    // From the start, on a fresh voice (the one before is stopped).
    void Play();
    void Stop();
    bool IsPlaying() const;
    // The backend's voice while playing, else IAudioBackend::kNone.
    int Voice() const { return voice_; }

protected:
    void OnDisable() override;

private:
    IAudioBackend& Backend() const;

    std::string loadedClip_;
    int clipId_ = IAudioBackend::kNone;
    int voice_ = IAudioBackend::kNone;
    float volume_ = 1.0f;
};

}  // namespace engine
