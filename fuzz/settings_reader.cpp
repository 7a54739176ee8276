// A settings file's text read as each settings class the game reads, the way the game reads a
// settings asset: the file through SettingsAssets, then one SettingsReader per class. Settings
// are tolerant by design (a wrong field is a warning and its default), so this looks for
// crashes, hangs and sanitizer reports.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/BuildVersionSettings.h"
#include "common/ManagersContentSetup.h"
#include "engine/files/SettingsAssets.h"
#include "engine/files/SettingsReader.h"
#include "flow/GameManagerSetup.h"
#include "fuzz/FuzzSupport.h"
#include "scenarios/ScenariosContentSettings.h"
#include "simulation/NodeContentSettings.h"
#include "simulation/ParentsContentSettings.h"
#include "simulation/modes/NodeModeEffectBase.h"
#include "simulation/modes/NodeProfileBase.h"

namespace {

constexpr const char* kAssetName = "Input";

template <class Read>
void ReadAs(engine::SettingsAssets& assets, Read read) {
    std::optional<engine::SettingsReader> reader = assets.Reader(kAssetName);
    if (!reader) return;
    read(*reader);
    reader->ReportUnknownFields();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    // Its seeds are all files of the checkout.
    fuzz::WriteSeedsIfAsked([](const std::filesystem::path&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path settings = fuzz::ScratchFolder() / "Settings";
        std::filesystem::create_directories(settings);
        return settings;
    }();
    engine::SettingsAssets assets(folder);
    fuzz::WriteFile(assets.FileOf(kAssetName), data, size);
    ReadAs(assets, [](engine::SettingsReader& reader) { GameManagerSetup::Read(reader); });
    ReadAs(assets, [](engine::SettingsReader& reader) { ManagersContentSetup::Read(reader); });
    ReadAs(assets, [](engine::SettingsReader& reader) { ScenariosContentSettings::Read(reader); });
    ReadAs(assets, [](engine::SettingsReader& reader) { ParentsContentSettings::Read(reader); });
    ReadAs(assets, [](engine::SettingsReader& reader) { NodeContentSettings::Read(reader); });
    ReadAs(assets, [](engine::SettingsReader& reader) { NodeProfileBase::Read(reader); });
    ReadAs(assets, [](engine::SettingsReader& reader) { NodeModeEffectBase::Read(reader); });
    ReadAs(assets, [](engine::SettingsReader& reader) { BuildVersionSettings::Read(reader); });
    return 0;
}
