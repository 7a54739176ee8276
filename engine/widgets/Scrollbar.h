#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/widgets/IPointerHandler.h"

namespace engine {

// A scroll bar: a value in 0..1 along its rectangle (left to right, or bottom to top for a
// vertical bar) and a handle covering the share `size`. Pressing or dragging on it moves the
// value to the pointer; OnValueChanged is raised when the value changes.
class Scrollbar : public Behaviour, public IPointerHandler {
public:
    enum class Direction { LeftToRight, BottomToTop };

    bool interactable = true;
    Direction direction = Direction::LeftToRight;
    Event<float> OnValueChanged;

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return size_; }
    void SetSize(float size);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerDrag(const PointerEventData& data) override;

private:
    void MoveTo(const PointerEventData& data);

    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace engine
