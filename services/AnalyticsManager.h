#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/ManagerSingletonBase.h"
#include "engine/core/Event.h"

// Records level starts, passes and failures. On the desktop the analytics client is a file of
// JSON lines ("analytics.jsonl" in the data folder) that stays on the player's machine; a line is
// written only with the player's consent or outside the European Economic Area. No failure of it
// ever reaches the game: each is logged and dropped.
class AnalyticsManager : public ManagerSingletonBase<AnalyticsManager> {
public:
    static constexpr std::string_view kTypeName = "AnalyticsManager";
    static constexpr std::string_view kFileName = "analytics.jsonl";

    // The file the client appends to, once its dependencies were found available; empty before.
    std::filesystem::path AnalyticsApp;
    bool IsAnalyticsInit = false;
    engine::Event<> OnSuccessADRewarded;

    void AttachEvents() override;
    void DetachEvents() override;
    void BrodcastEvents() override;

    // Checks the client's dependencies (the data folder can be written) and starts it.
    void CheckDependencies();
    // One event with its "lvl_no"; nothing before the client started or without permission.
    void LogLevelEvent(std::string_view eventName, int lvlNo);

    void HandleScenarioLoaded();
    void HandlePlayerWin(float timeMs);
    void HandlePlayerLoose();

private:
    int CurrentOrderNo() const;
};
