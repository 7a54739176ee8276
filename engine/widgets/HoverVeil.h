#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// The look of a pressable widget while the mouse is over it: a light veil of the widget's own
// shape (the sprite of the image on its object) drawn over it and its label. A widget without
// an image on its object (an invisible catcher) gets none. The veil is made on the first hover
// and kept, hidden, between hovers; it never catches the pointer.
class HoverVeil {
public:
    static constexpr Color kDefaultTint{1.0f, 1.0f, 1.0f, 0.2f};

    void Show(Object& owner, bool shown, const Color& tint = kDefaultTint);
    bool IsShown() const;
    Object* Veil() const { return veil_.Get(); }

private:
    Ref<Object> veil_;
};

}  // namespace engine
