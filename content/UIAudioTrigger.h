#pragma once

#include "content/AudioContainerSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}  // namespace engine

// Gives an interface element its sound: the label's sound plays whenever the button on the
// same object is clicked, or, for widgets of other kinds, whenever the event it was given is
// raised. A disabled trigger is quiet.
class UIAudioTrigger : public engine::Behaviour {
public:
    using AudioLabel = AudioContainerSettings::AudioLabel;

    AudioLabel label = AudioLabel::UI_BUTTON_CLICK;
    // Listen to the object's engine::Button; off when the trigger follows an event of its own.
    bool followButton = true;

    AudioLabel Label() const { return label; }

    // Puts a trigger for the label on an object; for templates that build buttons.
    static UIAudioTrigger* AddTo(engine::Object& object, AudioLabel label = AudioLabel::UI_BUTTON_CLICK);
    // A trigger that plays whenever `clicks` is raised: a click or change event of a widget on
    // the same object, so that the event lives as long as the trigger.
    template <class... Args>
    static UIAudioTrigger* AddTo(engine::Object& object, AudioLabel label, engine::Event<Args...>& clicks) {
        UIAudioTrigger* trigger = AddTo(object, label);
        trigger->followButton = false;
        clicks.Subscribe(trigger, [trigger](Args...) {
            if (trigger->IsActiveAndEnabled()) trigger->PlayAudio();
        });
        return trigger;
    }

    // Plays the label's sound, when there is an audio manager.
    void PlayAudio();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Button* button_ = nullptr;
};
