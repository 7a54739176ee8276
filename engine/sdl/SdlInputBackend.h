#pragma once

#include "engine/core/IInputBackend.h"
#include "engine/core/Ref.h"
#include "engine/widgets/EventSystem.h"

union SDL_Event;

namespace engine {

class SdlWindow;

// Reads SDL's event queue each frame. Mouse buttons and motion go to the scene's EventSystem
// as pointer samples and to the engine's Input; the mouse events SDL makes up from touches
// reach only the EventSystem (so a tap presses a button), while the touches themselves reach
// the Input as fingers. The wheel and the game's keys go to the Input; typed text, Backspace,
// Return and Escape to the EventSystem. Window notices (pause, resize, quit) go to the window,
// and Alt+Enter switches it between full screen and a window.
class SdlInputBackend : public IInputBackend {
public:
    explicit SdlInputBackend(SdlWindow& window) : window_(&window) {}

    void Poll(Engine& engine) override;
    // One event as Poll handles it (tests feed events through SDL's queue or here).
    void Handle(const SDL_Event& event, Engine& engine);

private:
    EventSystem* Events(Engine& engine);
    void HandleKey(const SDL_Event& event, Engine& engine);

    SdlWindow* window_;
    Ref<EventSystem> events_;
};

}  // namespace engine
