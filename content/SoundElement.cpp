/*
 * Builds sound objects and keeps their source's volume equal to the product of three shares:
 * global volume, channel option and fade. Volume changes arrive through the audio manager's event
 * while the object is enabled, and fades arrive from a tween; both end in Apply. The tweens are
 * registered under the element itself, so play, stop and destroy each cancel the running fade
 * before starting their own.
 */
#include "content/SoundElement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "content/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/routines/TweenManager.h"

SoundElement* SoundElement::Create(const SoundElementTemplate& element, Channel channel, engine::Object* parent) {
    engine::Engine* engine = parent != nullptr ? &parent->GetEngine() : engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    if (!element.templateName.empty()) {
        engine::Object* object = engine->Instantiate(element.templateName, parent);
        if (object == nullptr) return nullptr;
        SoundElement* made = object->GetComponentInChildren<SoundElement>(true);
        if (made == nullptr) {
            engine::Debug::LogError(fmt::format("Template {0} has no sound element", element.templateName));
            engine->Destroy(object);
            return nullptr;
        }
        made->channel = channel;
        // The channel was set only after the object was made, so the volume is applied again to
        // read the option of the right channel.
        made->SetVolume(made->globalVolume_);
        return made;
    }
    if (element.clip.empty()) {
        engine::Debug::LogError("A sound element names neither a template nor a sound file");
        return nullptr;
    }
    engine::Object* object = engine->CreateObject("Sound " + element.clip, parent);
    // Built inactive, so that its hooks see the fields.
    object->SetActive(false);
    SoundElement* made = AddTo(*object, element);
    // Must be set before activation, as OnEnable and a play on awake read the channel's volume.
    made->channel = channel;
    object->SetActive(true);
    return made;
}

SoundElement* SoundElement::AddTo(engine::Object& object, const SoundElementTemplate& element) {
    auto* source = object.AddComponent<engine::AudioSource>();
    source->clip = element.clip;
    source->loop = element.loop;
    auto* made = object.AddComponent<SoundElement>();
    made->sound = source;
    made->playOnAwake = element.playOnAwake;
    made->isFade = element.isFade;
    return made;
}

void SoundElement::SetVolume(float value) {
    // clamp would let NaN through, since its comparisons with NaN are false; it is treated as
    // silence instead.
    globalVolume_ = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    channelVolume_ = ReadChannelVolume();
    Apply();
}

void SoundElement::PlayOneShotAudio() {
    const AudioManager* audio = AudioManager::Instance();
    SetVolume(audio != nullptr ? audio->Volume() : globalVolume_);
    GetEngine().GetTweens().Kill(this);
    if (isFade) {
        // Silenced before Play, so the clip does not start with a burst at the old level.
        SetFade(0.0f);
        if (sound != nullptr) sound->Play();
        FadeTo(1.0f, kFadeInSeconds, false);
    } else {
        // An earlier faded stop may have left the level at 0, which would keep this play unheard.
        SetFade(1.0f);
        if (sound != nullptr) sound->Play();
    }
}

void SoundElement::StopAudio() {
    GetEngine().GetTweens().Kill(this);
    if (isFade) {
        // The clip runs on unheard, so a quick replay needs no new voice.
        FadeTo(0.0f, kStopFadeSeconds, false);
    } else if (sound != nullptr) {
        sound->Stop();
    }
}

void SoundElement::DestroyAudio() {
    GetEngine().GetTweens().Kill(this);
    if (isFade) {
        // The object stays alive until the fade is over, and the tween's completion destroys it.
        FadeTo(0.0f, kDestroyFadeSeconds, true);
        return;
    }
    if (sound != nullptr) sound->Stop();
    GetEngine().Destroy(&GetObject());
}

void SoundElement::Awake() {
    if (playOnAwake) PlayOneShotAudio();
}

void SoundElement::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->OnVolumeChanged.Subscribe<&SoundElement::SetVolume>(this);
        // Volume changes made while the object was disabled were not received, so the current
        // value is fetched here.
        SetVolume(audio->Volume());
    }
}

void SoundElement::OnDisable() {
    if (AudioManager* audio = AudioManager::Instance()) audio->OnVolumeChanged.Unsubscribe<&SoundElement::SetVolume>(this);
}

// The tween's callbacks hold a pointer to this element and must not run after it is gone.
void SoundElement::OnDestroy() { GetEngine().GetTweens().Kill(this); }

float SoundElement::ReadChannelVolume() const {
    const AudioManager* audio = AudioManager::Instance();
    // Without an audio manager the channel scales nothing.
    if (audio == nullptr) return 1.0f;
    return channel == Channel::MUSIC ? audio->MusicVolume() : audio->SoundVolume();
}

void SoundElement::SetFade(float fade) {
    fade_ = std::clamp(fade, 0.0f, 1.0f);
    Apply();
}

void SoundElement::FadeTo(float target, float seconds, bool destroyAfter) {
    engine::Tween fade = GetEngine()
                             .GetTweens()
                             .To<float>(
                                 this, [this] { return fade_; }, [this](float value) { SetFade(value); }, target,
                                 seconds, &GetObject())
                             .SetEase(engine::Ease::Linear);
    if (destroyAfter) {
        engine::Object* object = &GetObject();
        fade.OnComplete([object] { object->GetEngine().Destroy(object); });
    }
}

void SoundElement::Apply() {
    // With a global volume of 0.8, a channel option of 0.5 and a fade of 0.25 the source plays at
    // 0.1.
    if (sound != nullptr) sound->SetVolume(globalVolume_ * channelVolume_ * fade_);
}
