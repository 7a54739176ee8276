#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

// What one sound object is made of, as the audio settings give it: either the name of a
// registered template that carries a SoundElement, or a sound file with its flags.
struct SoundElementTemplate {
    // A registered template; when set, the fields below are not used.
    std::string templateName;
    // Relative to the shipped data folder ("Audio/ui_click.ogg").
    std::string clip;
    bool loop = false;
    bool playOnAwake = true;
    bool isFade = false;
};

// A sound object: an audio source that follows the audio manager's volume while it is active.
// Effects are scaled by the player's sound volume, music by the music volume. Fades move a
// share of that volume, so a change of volume (a mute) reaches a fading sound at once too.
class SoundElement : public engine::Behaviour {
public:
    // Which of the player's two volume options scales this sound.
    enum class Channel { SOUND, MUSIC };

    static constexpr float kFadeInSeconds = 1.0f;
    static constexpr float kStopFadeSeconds = 0.3f;
    static constexpr float kDestroyFadeSeconds = 1.0f;

    engine::AudioSource* sound = nullptr;
    bool playOnAwake = true;
    bool isFade = false;
    Channel channel = Channel::SOUND;

    engine::AudioSource* Sound() const { return sound; }
    bool PlayOnAwake() const { return playOnAwake; }
    bool IsFade() const { return isFade; }

    // Makes the sound object of a template under parent and activates it (it plays at once
    // when it plays on awake); none, after a log line, when the template gives no sound.
    static SoundElement* Create(const SoundElementTemplate& element, Channel channel, engine::Object* parent);
    // Gives an object of a template factory its source and element from the fields.
    static SoundElement* AddTo(engine::Object& object, const SoundElementTemplate& element);

    // The global volume; the source plays at it times the channel's option and the fade.
    void SetVolume(float value);
    void PlayOneShotAudio();
    void StopAudio();
    void DestroyAudio();

    // The share of the volume the fades have reached, 0..1.
    float FadeLevel() const { return fade_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float ReadChannelVolume() const;
    void SetFade(float fade);
    void FadeTo(float target, float seconds, bool destroyAfter);
    void Apply();

    float globalVolume_ = 1.0f;
    // The channel's option, read when the volume changes rather than on every fade step.
    float channelVolume_ = 1.0f;
    float fade_ = 1.0f;
};
