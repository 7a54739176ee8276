// A memento file's text read as each memento the game saves, through the store's own reading
// of a file (envelope, then the strict reader). A memento that reads must also read back from
// its own writing and write the same again: otherwise a save that loads once is lost at the
// next save.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ai/AIManagerMemento.h"
#include "common/MementoFileStore.h"
#include "common/MementoReader.h"
#include "flow/CameraManagerMemento.h"
#include "flow/ScenarioDataManagerMemento.h"
#include "flow/TimeManagerMemento.h"
#include "fuzz/FuzzSupport.h"
#include "progression/PlayerManagerMemento.h"
#include "progression/PlayerWallet.h"
#include "simulation/MapManagerMemento.h"
#include "simulation/ParentsManagerMemento.h"

namespace {

constexpr const char* kFileName = "Input";

template <class U>
void ReadAs(MementoFileStore& store, const std::string& folder) {
    std::optional<U> read = store.GetSavedManagerMemento<U>(kFileName, folder);
    if (!read) return;
    const nlohmann::json written = read->ToJson();
    SaveLoadSystem::MementoReader reader(written);
    U again;
    if (!again.FromJson(reader) || reader.Failed()) {
        fuzz::Fail(fmt::format("{} reads, but its own writing does not read back: {}", U::kTypeName, reader.Why()));
    }
    if (again.ToJson() != written) {
        fuzz::Fail(fmt::format("{} writes something else after reading back its own writing", U::kTypeName));
    }
}

// Reads the file as U when the text names U anywhere: a file names the type of its memento,
// and parsing the text once for each memento class would cost most of the time.
template <class U>
bool ReadIfNamed(std::string_view text, MementoFileStore& store, const std::string& folder) {
    if (text.find(U::kTypeName) == std::string_view::npos) return false;
    ReadAs<U>(store, folder);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLogs();
    fuzz::WriteSeedsIfAsked([](const std::filesystem::path& seeds) {
        // The shipped scenarios hold no player; two are made here: a first start and a
        // player part-way through the campaign.
        MementoFileStore store;
        store.SaveManager(PlayerManagerMemento(), "PlayerManagerSave", seeds.string());
        auto wallet = std::make_shared<PlayerData::PlayerWallet>();
        wallet->SetUnlockedUpgradesIds({1, 4});
        wallet->SetKPointsAmmount(120);
        wallet->SetKPointsAmmountAllTheTime(340.5f);
        wallet->SetUnlockedModes(std::vector<NodeModeType>{NodeModeType::DEFEND});
        wallet->SetFinishedLvls(
            PlayerData::PlayerWallet::FinishedLvlsSet{PlayerData::PlayerLvlInfo(1, 61250.0f, RewardType::TWO_STARS)});
        PlayerManagerMemento player;
        player.walletSave = wallet;
        store.SaveManager(player, "PlayerManagerSaveCampaign", seeds.string());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MementoFileStore store;
    const std::string folder = fuzz::ScratchFolder().string();
    fuzz::WriteFile(store.GetMementoFilePath(kFileName, folder), data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool named = false;
    named |= ReadIfNamed<MapManagerMemento>(text, store, folder);
    named |= ReadIfNamed<ParentsManagerMemento>(text, store, folder);
    named |= ReadIfNamed<AIManagerMemento>(text, store, folder);
    named |= ReadIfNamed<TimeManagerMemento>(text, store, folder);
    named |= ReadIfNamed<ScenarioDataManagerMemento>(text, store, folder);
    named |= ReadIfNamed<CameraManagerMemento>(text, store, folder);
    named |= ReadIfNamed<PlayerManagerMemento>(text, store, folder);
    // A text that names none still goes through the envelope checks once.
    if (!named) ReadAs<MapManagerMemento>(store, folder);
    return 0;
}
