/*
 * Checks the easing curves directly through EaseValue, then runs tweens on a real engine to see
 * what they do to their targets. The tween tests share one path: start a tween through the
 * fixture's manager, tick a counted number of frames, then compare the target with a value worked
 * out by hand. At 1/60 s a frame, 0.5 s is 30 ticks, so a different frame length would shift the
 * expected numbers. IsTweening and Kill find a tween by its target's address.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/routines/Ease.h"
#include "engine/routines/TweenManager.h"

namespace {

using engine::Ease;

void TickTweenFrames(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick();
}

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, CurveHasItsKnownValue) {
    EXPECT_NEAR(engine::EaseValue(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f);
}

// The InOut curves squeeze the In shape into the first half and mirror it in the second: InOutQuad
// gives 2 * 0.25 * 0.25 = 0.125 at 0.25, and 1 - 0.125 = 0.875 at 0.75. Some Back cases lie
// outside 0 to 1 because those curves overshoot, so EaseValue must clamp its input and not its
// result.
INSTANTIATE_TEST_SUITE_P(
    Cases, EaseValueTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InSine, 0.5f, 0.29289322f}, EaseCase{Ease::OutSine, 0.5f, 0.70710678f},
                      EaseCase{Ease::InOutSine, 0.25f, 0.14644661f}, EaseCase{Ease::InOutSine, 0.5f, 0.5f},
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}));

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsOutside) {
    // Relies on the enumerators running without gaps from 0 to InOutBack; a curve added after
    // InOutBack escapes this check until the bound is moved.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBack); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::EaseValue(ease, 0.0f), 0.0f) << i;
        EXPECT_EQ(engine::EaseValue(ease, 1.0f), 1.0f) << i;
        EXPECT_EQ(engine::EaseValue(ease, -0.5f), 0.0f) << i;
        EXPECT_EQ(engine::EaseValue(ease, 1.5f), 1.0f) << i;
        // NaN fails both t < 0 and t > 1, so a clamp built from those two comparisons would let it
        // through.
        EXPECT_EQ(engine::EaseValue(ease, std::nanf("")), 0.0f) << i;
    }
}

class TweenTest : public ::testing::Test {
protected:
    // The float's address is the tween's identity, and both lambdas hold the float by reference,
    // so it has to outlive the ticks in which the tween runs.
    engine::Tween FloatTo(float& value, float end, float duration) {
        return tweens().To<float>(
            &value, [&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }
    engine::TweenManager& tweens() { return engine.GetTweens(); }

    engine::Engine engine;  // 1/60 s frames
};

// The value of a tween from 0 to 10 at half its duration is 10 times the eased 0.5: OutQuad gives
// 10 * 0.75 = 7.5.
struct HalfwayCase {
    Ease ease;
    float halfway;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside TweenTest's.
class TweenHalfwayTest : public TweenTest, public ::testing::WithParamInterface<HalfwayCase> {};

TEST_P(TweenHalfwayTest, ValueFollowsTheEaseAndCompletesOnceAtTheEnd) {
    float value = 0.0f;
    int completed = 0;
    FloatTo(value, 10.0f, 1.0f).SetEase(GetParam().ease).OnComplete([&completed] { ++completed; });
    TickTweenFrames(engine, 30);
    EXPECT_NEAR(value, GetParam().halfway, 1e-4f);
    // 59 of the 60 frames are done after this, so the tween must still be active; the single tick
    // below finishes it.
    TickTweenFrames(engine, 29);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tweens().IsTweening(&value));
    engine.Tick();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens().IsTweening(&value));
    TickTweenFrames(engine, 5);
    EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenHalfwayTest,
                         ::testing::Values(HalfwayCase{Ease::Linear, 5.0f}, HalfwayCase{Ease::OutQuad, 7.5f},
                                           HalfwayCase{Ease::InQuad, 2.5f}, HalfwayCase{Ease::InOutSine, 5.0f}));

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenTheTweenBegins) {
    float value = 0.0f;
    FloatTo(value, 10.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    TickTweenFrames(engine, 20);
    EXPECT_EQ(value, 0.0f);
    // Changed during the 30-frame delay, so the tween has to start from 4. At frame 45 it is
    // halfway: 4 + (10 - 4) * 0.5 = 7, whereas a start read at creation would give 5.
    value = 4.0f;
    TickTweenFrames(engine, 25);  // frame 45: a quarter of a second into the tween
    EXPECT_NEAR(value, 7.0f, 1e-4f);
    TickTweenFrames(engine, 15);
    EXPECT_EQ(value, 10.0f);
}

struct KillCase {
    const char* name;
    bool complete;
    float valueAfterKill;
    int completions;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillStopsOnlyTheTargetsTweens) {
    float value = 0.0f;
    float other = 0.0f;
    int completed = 0;
    FloatTo(value, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&completed] { ++completed; });
    // Still waiting out its delay at the kill, yet counted in the 2 that Kill returns. Left alive
    // it would run from frame 300 to 420, inside the 430 frames ticked in total, so a survivor
    // would pull the value from 5 to 10.
    FloatTo(value, 10.0f, 2.0f).SetEase(Ease::Linear).SetDelay(5.0f);
    FloatTo(other, 1.0f, 1.0f);
    TickTweenFrames(engine, 30);

    EXPECT_EQ(tweens().Kill(&value, GetParam().complete), 2);

    EXPECT_NEAR(value, GetParam().valueAfterKill, 1e-4f);
    EXPECT_EQ(completed, GetParam().completions);
    TickTweenFrames(engine, 400);
    EXPECT_NEAR(value, GetParam().valueAfterKill, 1e-4f) << "nothing moves it any more";
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(tweens().Kill(&value, GetParam().complete), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenKillTest,
                         ::testing::Values(KillCase{"WithoutCompleting", false, 5.0f, 0},
                                           KillCase{"Completing", true, 10.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, TransformTweensMoveAndScale) {
    engine::Object* parent = engine.CreateObject("parent");
    parent->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    engine::Object* node = engine.CreateObject("node", parent);
    engine::Transform& transform = node->GetTransform();

    // MoveTo takes a world position: under a parent at x = 10 with scale 2, world (14, 6) is local
    // ((14 - 10) / 2, 6 / 2) = (2, 3).
    tweens().MoveTo(transform, {14.0f, 6.0f, 0.0f}, 0.5f);
    tweens().ScaleTo(transform, 3.0f, 0.25f).SetEase(Ease::OutBack);
    TickTweenFrames(engine, 15);
    EXPECT_EQ(transform.LocalScale(), (engine::Vector3{3.0f, 3.0f, 3.0f}));
    TickTweenFrames(engine, 15);
    EXPECT_EQ(transform.Position(), (engine::Vector3{14.0f, 6.0f, 0.0f}));
    EXPECT_EQ(transform.LocalPosition(), (engine::Vector3{2.0f, 3.0f, 0.0f}));

    tweens().LocalMoveTo(transform, {0.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    TickTweenFrames(engine, 15);
    EXPECT_NEAR(transform.LocalPosition().x, 1.0f, 1e-4f);
    EXPECT_EQ(tweens().Kill(&transform), 1);
}

TEST_F(TweenTest, OverlappingAdditiveMovesAddUp) {
    engine::Transform& camera = engine.CreateObject("camera")->GetTransform();
    tweens().MoveBy(camera, {1.0f, 0.0f, 0.0f}, 0.5f);
    TickTweenFrames(engine, 10);
    // Starts at frame 10, while the first move still has 20 frames to go. Both must add their own
    // share to the position; if either wrote absolute positions, it would wipe out part of the
    // other.
    tweens().MoveBy(camera, {0.0f, 2.0f, 0.0f}, 0.5f);
    TickTweenFrames(engine, 60);
    EXPECT_NEAR(camera.LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(camera.LocalPosition().y, 2.0f, 1e-5f);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndlessLoopsCompleteAtTheirEnd) {
    engine::Color finite = engine::Color::White();
    engine::Color endless = engine::Color::White();
    const auto colour = [this](engine::Color& c, const engine::Color& end) {
        return tweens().To<engine::Color>(
            &c, [&c] { return c; }, [&c](engine::Color v) { c = v; }, end, 0.25f);
    };
    // Two loops of 0.25 s are one way out and one way back, 30 frames together. Six frames after
    // the turn, 0.1 / 0.25 = 0.4 of the way back to white is done.
    colour(finite, engine::Color{0.0f, 0.0f, 0.0f, 0.0f}).SetEase(Ease::Linear).SetLoops(2, engine::LoopType::Yoyo);
    colour(endless, engine::Color{0.0f, 0.0f, 0.0f, 0.0f}).SetLoops(-1, engine::LoopType::Yoyo);
    TickTweenFrames(engine, 15);
    EXPECT_NEAR(finite.r, 0.0f, 1e-4f) << "the turning point";
    TickTweenFrames(engine, 6);  // 0.1 s back
    EXPECT_NEAR(finite.r, 0.4f, 1e-4f);
    TickTweenFrames(engine, 9);
    EXPECT_EQ(finite, engine::Color::White());
    EXPECT_FALSE(tweens().IsTweening(&finite));

    TickTweenFrames(engine, 100);
    EXPECT_TRUE(tweens().IsTweening(&endless));
    // Completing an endless yoyo puts it on its end colour, whichever way it was running at the
    // time.
    tweens().Kill(&endless, true);
    EXPECT_EQ(endless, (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(TweenTest, UnscaledTweenIgnoresTheTimeScale) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    FloatTo(scaled, 1.0f, 0.5f);
    FloatTo(unscaled, 1.0f, 0.5f).SetUnscaledTime(true);
    engine.SetTimeScale(0.0f);
    TickTweenFrames(engine, 30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsSilently) {
    engine::Object* node = engine.CreateObject("node");
    int completed = 0;
    tweens().ScaleTo(node->GetTransform(), 2.0f, 0.5f).OnComplete([&completed] { ++completed; });
    engine.Tick();
    engine.Destroy(node);
    TickTweenFrames(engine, 60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, HandlersAndSettersMayStartAndKillTweensOfTheirTarget) {
    float value = 0.0f;
    std::vector<std::string> log;
    FloatTo(value, 1.0f, 0.1f).OnComplete([&] {
        log.push_back("first done");
        // Starts a tween from inside the manager's update, so the update has to allow new tweens
        // to be added under it.
        FloatTo(value, 0.0f, 0.1f).OnComplete([&] { log.push_back("second done"); });
    });
    TickTweenFrames(engine, 20);
    EXPECT_THAT(log, ::testing::ElementsAre("first done", "second done"));
    EXPECT_EQ(value, 0.0f);

    // A setter that kills its own tween on the way.
    tweens().To<float>(
        &value, [&value] { return value; },
        [this, &value](float v) {
            value = v;
            // First true a little past halfway. The kill leaves the value just written, which is
            // why it ends between 0.5 and 1.
            if (v > 0.5f) tweens().Kill(&value);
        },
        1.0f, 0.5f);
    TickTweenFrames(engine, 40);
    EXPECT_GT(value, 0.5f);
    EXPECT_LT(value, 1.0f);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, HandleStopsWorkingOnceItsTweenEnds) {
    float value = 0.0f;
    const engine::Tween tween = FloatTo(value, 1.0f, 0.1f);
    EXPECT_TRUE(tween.IsActive());
    TickTweenFrames(engine, 10);
    EXPECT_FALSE(tween.IsActive());
    float reused = 0.0f;
    FloatTo(reused, 1.0f, 1.0f);
    engine.Tick();  // the freed record is reused from the next update on
    const engine::Tween next = FloatTo(reused, 2.0f, 1.0f);
    // Both calls go through a handle whose tween has ended and must do nothing, even if its record
    // now serves another tween.
    tween.Kill(true);
    tween.SetDelay(3.0f);
    EXPECT_TRUE(next.IsActive()) << "an old handle does not reach a new tween";
    EXPECT_EQ(tweens().ActiveCount(), 2);
}

}  // namespace
