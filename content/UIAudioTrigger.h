#pragma once

#include "content/AudioContainerSettings.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

// Gives an interface element its sound: the label's sound plays whenever the button on the
// same object is clicked.
class UIAudioTrigger : public engine::Behaviour {
public:
    using AudioLabel = AudioContainerSettings::AudioLabel;

    AudioLabel label = AudioLabel::UI_BUTTON_CLICK;

    AudioLabel Label() const { return label; }

    // Puts a trigger for the label on an object; for templates that build buttons.
    static UIAudioTrigger* AddTo(engine::Object& object, AudioLabel label = AudioLabel::UI_BUTTON_CLICK);

    // Plays the label's sound, when there is an audio manager.
    void PlayAudio();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Button* button_ = nullptr;
};
