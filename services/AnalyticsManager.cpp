/*
 * Appends one JSON line to a local file for each scenario start, win and loss. BrodcastEvents
 * prepares the file path, and until that has succeeded every event is dropped. The event handlers
 * look up the current scenario's order number and pass it to LogLevelEvent, which asks for
 * permission at each event, so a change of consent takes effect from the next one.
 */
#include "services/AnalyticsManager.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/files/Folders.h"
#include "flow/GameEventsManager.h"
#include "flow/ScenarioDataManager.h"
#include "scenarios/ScenarioInfo.h"
#include "scenarios/ScenariosManager.h"
#include "services/MobileServicesManager.h"

namespace {

// UTC with milliseconds, e.g. "2027-01-03T21:45:03.120Z".
std::string AnalyticsTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part below one second: 1,234,567 ms since the epoch gives 567.
    // Both parts come from the same clock reading, so they belong to the same moment.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

}  // namespace

void AnalyticsManager::AttachEvents() {
    if (ScenariosManager* scenarios = ScenariosManager::Instance())
        scenarios->OnGameScenarioLoaded.Subscribe<&AnalyticsManager::HandleScenarioLoaded>(this);
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerWinScenario.Subscribe<&AnalyticsManager::HandlePlayerWin>(this);
        events->OnPlayerLooseScenario.Subscribe<&AnalyticsManager::HandlePlayerLoose>(this);
    }
}

void AnalyticsManager::DetachEvents() {
    if (ScenariosManager* scenarios = ScenariosManager::Instance())
        scenarios->OnGameScenarioLoaded.Unsubscribe<&AnalyticsManager::HandleScenarioLoaded>(this);
    if (GameEventsManager* events = GameEventsManager::Instance()) {
        events->OnPlayerWinScenario.Unsubscribe<&AnalyticsManager::HandlePlayerWin>(this);
        events->OnPlayerLooseScenario.Unsubscribe<&AnalyticsManager::HandlePlayerLoose>(this);
    }
}

void AnalyticsManager::BrodcastEvents() { CheckDependencies(); }

// Does nothing once it has succeeded; after a failure the flag stays false, so a later call tries
// again.
void AnalyticsManager::CheckDependencies() {
    if (IsAnalyticsInit) return;
    std::error_code error;
    const std::filesystem::path folder = engine::Folders::PersistentDataPath();
    std::filesystem::create_directories(folder, error);
    // An existing folder is no error for create_directories, so the outcome is judged by the error
    // code and a second look at the path, not by the return value.
    if (error || !std::filesystem::is_directory(folder, error)) {
        engine::Debug::LogError(fmt::format("Analytics: could not resolve all dependencies: {0} ({1})", folder.string(),
                                            error ? error.message() : "not a folder"));
        return;
    }
    AnalyticsApp = folder / kFileName;
    IsAnalyticsInit = true;
}

void AnalyticsManager::LogLevelEvent(std::string_view eventName, int lvlNo) {
    // Runs inside the game's win, loss and load events, so an exception from formatting, JSON or
    // the file must not get out to them.
    try {
        if (!IsAnalyticsInit) return;
        MobileServicesManager* services = MobileServicesManager::Instance();
        if (services == nullptr || !services->IsDataCollectionAllowed()) return;
        const nlohmann::json line = {{"timestamp", AnalyticsTimestamp()}, {"event", eventName}, {"lvl_no", lvlNo}};
        // Opened for each event in append mode, which creates a missing file and keeps earlier
        // lines.
        std::ofstream file(AnalyticsApp, std::ios::app | std::ios::binary);
        file << line.dump() << '\n';
        // Pushes the buffered line out now so that a failed write shows in the stream state tested
        // next; left to the destructor, it would go unnoticed.
        file.flush();
        if (!file) engine::Debug::LogWarning(fmt::format("Analytics: cannot write {0}", AnalyticsApp.string()));
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(fmt::format("Analytics: {0} was not recorded: {1}", eventName, error.what()));
    } catch (...) {
        engine::Debug::LogWarning(fmt::format("Analytics: {0} was not recorded", eventName));
    }
}

// Gives 0 when there is no data manager or no current entry, so the event is still recorded, with
// lvl_no 0.
int AnalyticsManager::CurrentOrderNo() const {
    const ScenarioDataManager* data = ScenarioDataManager::Instance();
    const ScenarioInfo* info = data != nullptr ? data->CurrentScenarioInfo() : nullptr;
    return info != nullptr ? info->OrderNo() : 0;
}

void AnalyticsManager::HandleScenarioLoaded() { LogLevelEvent("level_started", CurrentOrderNo()); }

void AnalyticsManager::HandlePlayerWin(float timeMs) {
    static_cast<void>(timeMs);
    LogLevelEvent("level_passed", CurrentOrderNo());
}

void AnalyticsManager::HandlePlayerLoose() { LogLevelEvent("level_failed", CurrentOrderNo()); }
