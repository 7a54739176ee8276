#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "common/CommonExtensions.h"
#include "common/NodeModeType.h"
#include "devtools/AppVersionDisplayer.h"
#include "devtools/DeviceOptimizationManager.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Folders.h"
#include "engine/RoutineWaits.h"
#include "simulation/NodeModeValues.h"
#include "simulation/NodeValues.h"

namespace {

using FD::Frameworks::DeviceOptimisationFramework::DeviceOptimizationManager;

// Grows one node of the battle with the frame's elapsed milliseconds, as the battle tick does.
class GrowingNode : public engine::Behaviour {
public:
    NodeValues values;

protected:
    void Awake() override { values.SetNodeMode(NodeModeType::NORMAL, NodeModeValues()); }
    void Update() override { values.RefreshValues(GetEngine().GetTime().deltaTime * 1000.0f); }
};

engine::Routine Report(engine::Engine& engine, const GrowingNode& node, float everySeconds) {
    while (true) {
        co_await engine::WaitSeconds(everySeconds);
        std::printf("  %6s  charge %2d/%d  shields %d/%d\n",
                    CommonExtensions::ToTimeFormatt(engine.GetTime().time * 1000.0f, "mm:ss").c_str(),
                    node.values.ChargeValue(), node.values.GetChargeMaxValue(), node.values.CurrentShields(),
                    node.values.GetShieldsMaxValue());
    }
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = 20.0f;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--seconds") seconds = CommonExtensions::ParseToFloat(argv[i + 1]);
    }
    if (seconds <= 0.0f) seconds = 20.0f;

    engine::Folders::OpenLogFile();
    engine::Engine engine;
    DeviceOptimizationManager::AutoInitialize();

    std::printf("Corvane %s\n", AppVersionDisplayer::GetCurrentAppVersionInfo().c_str());
    std::printf(
        "The game window is not built yet. This build has the engine layer, run headless here, and the\n"
        "battle's node values: one node with the default values grows for %.0f simulated seconds\n"
        "(one unit of charge every 2 s, one shield every 1.75 s, up to its limits).\n\n",
        static_cast<double>(seconds));

    engine::Object* object = engine.CreateObject("Node");
    auto* node = object->AddComponent<GrowingNode>();
    engine.GetScheduler().Start(Report(engine, *node, 2.0f));

    int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int frame = 0; frame < frames && !engine.QuitRequested(); ++frame) engine.Tick();

    std::printf("\n%d frames of 1/60 s ran; log file in %s\n", frames,
                (engine::Folders::PersistentDataPath() / "corvane.log").string().c_str());
    return EXIT_SUCCESS;
}
