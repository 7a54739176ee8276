#pragma once

#include <functional>
#include <utility>

#include "engine/drawing/IRenderer.h"

namespace engine {

// Drawing without a screen: counts frames drawn and runs an optional hook, through which tests
// read the scene's state at drawing time.
class HeadlessRenderer : public IRenderer {
public:
    using DrawHook = std::function<void(const Engine&)>;

    void Draw(const Engine& engine) override;

    int DrawCount() const { return drawCount_; }
    void SetDrawHook(DrawHook hook) { hook_ = std::move(hook); }

private:
    int drawCount_ = 0;
    DrawHook hook_;
};

}  // namespace engine
