#pragma once

#include <functional>
#include <utility>

#include "engine/core/Vector2.h"
#include "engine/drawing/DrawList.h"
#include "engine/drawing/DrawListBuilder.h"
#include "engine/drawing/IRenderer.h"

namespace engine {

// Drawing without a screen: counts frames drawn, runs an optional hook, through which tests read
// the scene's state at drawing time, and, with recording on, keeps each frame's draw list for a
// window of a chosen size: what a window backend would paint, so tests can check what is drawn
// where. Recording is off unless asked for: a run without a screen does not pay for a picture.
class HeadlessRenderer : public IRenderer {
public:
    using DrawHook = std::function<void(const Engine&)>;

    void Draw(const Engine& engine) override;

    int DrawCount() const { return drawCount_; }
    void SetDrawHook(DrawHook hook) { hook_ = std::move(hook); }

    void SetRecording(bool on) { recording_ = on; }
    bool Recording() const { return recording_; }
    // The window the frames are recorded for, in pixels (1920x1080 unless set).
    void SetScreenSize(const Vector2& size) { screen_ = size; }
    const Vector2& ScreenSize() const { return screen_; }
    // The last frame recorded (empty before the first).
    const DrawList& LastDrawList() const { return list_; }

private:
    int drawCount_ = 0;
    DrawHook hook_;
    bool recording_ = false;
    Vector2 screen_{1920.0f, 1080.0f};
    DrawListBuilder builder_;
    DrawList list_;
};

}  // namespace engine
