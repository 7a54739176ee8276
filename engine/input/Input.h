#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/widgets/PointerEventData.h"

namespace engine {

// Keys the game reacts to; a backend maps its device's key codes onto these.
enum class KeyCode {
    Unknown,
    Escape,
    Return,
    Backspace,
    Space,
    Plus,
    Minus,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    F2,
    F5,
    F11,
    // Letters the battle binds: select all, recentre, retry.
    A,
    C,
    R,
    Home,
    Tab,
};

// A key that types a character into a text field (a digit, a letter, the space bar): while a field
// takes the keys it is the field's, never also a game command. Plus and minus stay game keys
// (the speed keys, also on the keypad) even then.
constexpr bool TypesText(KeyCode key) {
    switch (key) {
        case KeyCode::Space:
        case KeyCode::Digit1:
        case KeyCode::Digit2:
        case KeyCode::Digit3:
        case KeyCode::Digit4:
        case KeyCode::Digit5:
        case KeyCode::A:
        case KeyCode::C:
        case KeyCode::R: return true;
        default: return false;
    }
}

struct KeyPress {
    KeyCode key = KeyCode::Unknown;
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
};

// The modifier keys held down now; a mouse press reads them to add to a selection.
struct HeldModifiers {
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
};

// One finger on a touch screen; positions are window pixels (origin top left, y down).
struct Finger {
    std::int64_t id = 0;
    Vector2 position{};
};

// What the input devices report, as the game reads it: the fingers touching now, the mouse,
// and notices for presses, releases, the wheel and keys. The input backend fills it in the
// input phase of each frame (a test can call the same functions). Mouse events that a device
// makes up from touches are not reported here: touches arrive as fingers.
class Input {
public:
    // Fingers in the order they touched.
    int TouchCount() const { return static_cast<int>(fingers_.size()); }
    const Finger& GetTouch(int index) const { return fingers_[static_cast<std::size_t>(index)]; }
    const std::vector<Finger>& Touches() const { return fingers_; }

    Vector2 MousePosition() const { return mousePosition_; }
    const HeldModifiers& Modifiers() const { return modifiers_; }
    bool IsMouseButtonHeld(PointerButton button) const { return (heldButtons_ & Bit(button)) != 0; }

    // Raised after the finger is counted.
    Event<const Finger&> OnFingerDown;
    // Raised while the lifted finger is still counted; it leaves the list afterwards.
    Event<const Finger&> OnFingerUp;
    Event<PointerButton, Vector2> OnMouseButtonDown;
    Event<PointerButton, Vector2> OnMouseButtonUp;
    // Wheel notches, positive away from the user.
    Event<float> OnMouseWheel;
    Event<const KeyPress&> OnKeyDown;
    // Sees every key before OnKeyDown; a key it takes (returns true for) is not raised. The
    // interface's open dialog answers its keys this way, before the screens behind it. One at a
    // time; the owner is who may clear it.
    void SetKeyInterceptor(const void* owner, std::function<bool(const KeyPress&)> interceptor) {
        keyInterceptorOwner_ = owner;
        keyInterceptor_ = std::move(interceptor);
    }
    void ClearKeyInterceptor(const void* owner) {
        if (owner != keyInterceptorOwner_) return;
        keyInterceptorOwner_ = nullptr;
        keyInterceptor_ = {};
    }

    // The device side.
    void FingerDown(std::int64_t id, const Vector2& position);
    void FingerMove(std::int64_t id, const Vector2& position);
    void FingerUp(std::int64_t id, const Vector2& position);
    void MouseMove(const Vector2& position) { mousePosition_ = position; }
    void MouseButton(PointerButton button, bool down, const Vector2& position);
    void MouseWheel(float notches);
    void KeyDown(const KeyPress& key);
    // The backend reports the modifiers before the press or key that comes with them.
    void SetModifiers(const HeldModifiers& modifiers) { modifiers_ = modifiers; }
    // Every finger, button and modifier let go without notices (the window lost the focus).
    void Clear();

private:
    static unsigned Bit(PointerButton button) { return 1u << static_cast<unsigned>(button); }
    Finger* FindFinger(std::int64_t id);

    std::vector<Finger> fingers_;
    Vector2 mousePosition_{};
    unsigned heldButtons_ = 0;
    HeldModifiers modifiers_{};
    const void* keyInterceptorOwner_ = nullptr;
    std::function<bool(const KeyPress&)> keyInterceptor_;
};

}  // namespace engine
