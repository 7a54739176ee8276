/*
 * Plays a sound on the clicks of a button, subscribing in OnEnable and unsubscribing in OnDisable.
 */
#include "content/UIAudioTrigger.h"

#include "content/AudioManager.h"
#include "engine/core/Object.h"
#include "engine/widgets/Button.h"

UIAudioTrigger* UIAudioTrigger::AddTo(engine::Object& object, AudioLabel label) {
    auto* trigger = object.AddComponent<UIAudioTrigger>();
    // PlayAudio reads the label at the click, so setting it after the component was added is early
    // enough.
    trigger->label = label;
    return trigger;
}

void UIAudioTrigger::PlayAudio() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudioSoundByLabel(label);
}

void UIAudioTrigger::OnEnable() {
    // The button may be added after the trigger, so it is looked up each time.
    button_ = GetComponent<engine::Button>();
    if (button_ != nullptr) button_->OnClick.Subscribe<&UIAudioTrigger::PlayAudio>(this);
}

void UIAudioTrigger::OnDisable() {
    // Uses the button OnEnable subscribed to, not a fresh lookup.
    if (button_ != nullptr) button_->OnClick.Unsubscribe<&UIAudioTrigger::PlayAudio>(this);
    button_ = nullptr;
}
