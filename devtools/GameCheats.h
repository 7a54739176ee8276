#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "devtools/CheatBase.h"

class KAPCheatsRegistry;

// The game's own cheats: battles, pop-ups, the wallet and the scenario files.
class GameCheats : public CheatBase {
public:
    static constexpr std::string_view kTypeName = "GameCheats";
    static constexpr std::string_view NODE_CATEGORY = "NODES";
    static constexpr std::string_view MENU_CATEGORY = "MENU";
    static constexpr std::string_view WALLET_CATEGORY = "WALLET";
    static constexpr std::string_view EDITOR_CATEGORY = "EDITOR";

    static constexpr std::string_view kRecordScoresFileName = "recordScores.csv";
    static constexpr std::string_view kConnectionValuesTemplate = "ConnectionValuesExtendUI";
    static constexpr std::string_view kConnectionValuesPanelName = "values-drawer-cheat";
    // The folder, in the data folder, of the scenarios the player makes in the editor.
    static constexpr std::string_view kUserScenariosFolder = "UserScenarios";
    static constexpr int kFullFillCharge = 1000000;

    static void RegisterCheats(KAPCheatsRegistry& registry);

    static void ShowTutorialPopUpCheat();
    static void ShowLosePopUpCheat();
    static void ShowWinPopUpCheat();
    static void EnableRecordingTimeScoreCheat();
    static void ToggleTimeCheat();
    static void AddOneUpgradePointCheat();
    static void AddKPointsCheat(int value);
    static void PrintAllNodesModValuesCheat();
    static void FullFillSelectedNodeCheat();
    static void ToggleConnectionsValuesCheat();
    static void AddModeToNodeCheat(int modeNo);
    static void CheatUnlockAllLvls();
    static void CheatFixAllScenarios();

    // The recorder is on.
    static bool IsRecordingTimeScore();
    // One line of the win-time record: "{0}; {1}".
    static std::string RecordScoreLine(std::string_view scenarioNameKey, float timeMs);
    // The player's own scenario folders, sorted by name.
    static std::vector<std::string> UserScenariosNames();
    static std::string UserScenariosPath();

private:
    class WinTimeRecorder;
    static std::unique_ptr<WinTimeRecorder>& RecorderHandler();
};
