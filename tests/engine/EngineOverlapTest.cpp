#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/overlaps/CircleShape.h"
#include "engine/overlaps/OverlapWorld.h"

namespace {

// A drawing that carries a circle shape in the engine's overlap world, as packets and nodes do.
class ShapeCarrier : public engine::Behaviour {
public:
    explicit ShapeCarrier(std::vector<std::string>& log) : log_(&log) {}
    engine::CircleShape shape{0.0f, 0.0f, 1.0f};

protected:
    void Awake() override {
        shape.SetOwner(this);
        shape.SetOnOverlapBegin([this](engine::CircleShape& other) {
            log_->push_back(GetObject().Name() + " met " + other.OwnerAs<ShapeCarrier>()->GetObject().Name() + " in " +
                            std::to_string(static_cast<int>(GetEngine().CurrentPhase())));
        });
        GetEngine().GetOverlaps().Add(&shape);
    }

private:
    std::vector<std::string>* log_;
};

TEST(EngineOverlapTest, ShapesOfObjectsMeetInTheOverlapPhaseOfATick) {
    std::vector<std::string> log;
    engine::Engine engine;
    auto* a = engine.CreateObject("packet")->AddComponent<ShapeCarrier>(log);
    auto* b = engine.CreateObject("node")->AddComponent<ShapeCarrier>(log);
    b->shape.SetPosition(5.0f, 0.0f);
    engine.Tick();
    EXPECT_TRUE(log.empty());

    a->shape.SetPosition(4.5f, 0.0f);
    engine.Tick();
    engine.Tick();
    const std::string phase = std::to_string(static_cast<int>(engine::FramePhase::Overlap));
    EXPECT_EQ(log, (std::vector<std::string>{"packet met node in " + phase, "node met packet in " + phase}));

    // Destroying a carrier takes its shape out of the world; the engine's shutdown is safe too.
    engine.Destroy(&a->GetObject());
    engine.Tick();
    EXPECT_EQ(engine.GetOverlaps().ShapeCount(), 1);
}

}  // namespace
