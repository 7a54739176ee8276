#pragma once

#include <string_view>

#include "engine/core/Color.h"

// Program-wide constants: default node values, parent ids, factors, text keys, two colours.
struct Constants {
    static inline const engine::Color GOLD_COLOR{1.0f, 0.929f, 0.2f, 1.0f};
    static inline const engine::Color RED_COLOR{0.905f, 0.113f, 0.211f, 1.0f};

    static constexpr std::string_view LOC_DEFAULT_KEY = "EMPTY KEY!";
    static constexpr std::string_view LOC_UPGRADE_LOCKED = "GUI_UPGRADE_LOCK";
    static constexpr std::string_view LOC_UPGRADE_UNLOCKED = "GUI_UPGRADE_UNLOCK";
    static constexpr std::string_view LOC_UPGRADE_HOLD_TO_BUY = "GUI_UPGRADE_HOLD_BUY";
    static constexpr std::string_view LOC_UPGRADE_OWNED = "GUI_UPGRADE_OWNED";
    static constexpr std::string_view LOC_AVAILABLE_UPGRADES = "GUI_AVAILABLE_UPGRADES";
    static constexpr std::string_view LOC_EN_NODE_MODE_DEF = "EN_NODE_MODE_DEF";
    static constexpr std::string_view LOC_EN_NODE_MODE_ATTACK = "EN_NODE_MODE_ATTACK";
    static constexpr std::string_view LOC_EN_NODE_MODE_SLOW = "EN_NODE_MODE_SLOW";
    static constexpr std::string_view LOC_EN_NODE_MODE_SPEED = "EN_NODE_MODE_SPEED";
    static constexpr std::string_view LOC_EN_NODE_MODE_SUICIDE = "EN_NODE_MODE_SUICIDE";
    static constexpr std::string_view LOC_EN_NODE_MODE_REPRO = "EN_NODE_MODE_REPRO";
    static constexpr std::string_view LOC_EN_NODE_MODE_PARASITE = "EN_NODE_MODE_PARASITE";
    static constexpr std::string_view LOC_EN_NODE_MODE_SCHANCE = "EN_NODE_MODE_SCHANCE";
    static constexpr std::string_view LOC_SHARE_INFO = "SHARE_PROGRESS_INFO";
    static constexpr std::string_view LOC_RESET_INFO = "RESET_INFO";
    static constexpr std::string_view LOC_GUI_LOAD_PROGRESS_INFO = "GUI_LOAD_PROGRESS_INFO";

    static constexpr int SHIELDS_DEFAULT_VALUE = 4;
    static constexpr int CHARGE_DEFAULT_VALUE = 50;
    static constexpr int SHIELDS_REGEN_MS_DEFAULT = 1750;
    static constexpr int CHARGE_REGEN_MS_DEFAULT = 2000;
    static constexpr int CHARGE_ATTACK_MODIFIER_DEFAULT = 1;
    static constexpr int NODE_NEUTRAL_PARENT_ID = 0;
    static constexpr int NODE_PLAYER_PARENT_ID = 1;
    static constexpr int NODE_CREATE_DEFAULT_CHARGE = 3;
    static constexpr int NODE_WITH_PARENT_DEFAULT_CHARGE = 10;
    static constexpr int AI_MODE_POTENTIAL_THRESHOLD = 50;
    static constexpr int DEFAULT_ID = -1;
    static constexpr int DEFAULT_INDEX = -1;
    static constexpr int DEFAULT_VALUE = 0;

    static constexpr float PERCENT_TO_DECIMAL_FACTOR = 0.01f;
    static constexpr float DECIMAL_TO_PERCEN_FACTOR = 100.0f;
    static constexpr float DEFAULT_NODE_Z_POSITION = 0.0f;
    static constexpr float SECONDS_TO_MILI_FACTOR = 1000.0f;
    static constexpr float CONNECTION_SPEED_BASE = 5.0f;
    static constexpr float BUY_UPGRADE_WAIT_TIME_S = 3.0f;
    // The longest battle time a save may hold: a day, far past any battle, and still small enough
    // for a single-precision millisecond counter to move by a frame's time.
    static constexpr float BATTLE_TIME_MAX_MS = 24.0f * 60.0f * 60.0f * 1000.0f;
    // The farthest from the map's centre, in map units, a saved node or packet may stand (maps
    // span tens of units); also the fastest a saved packet may move, per second.
    static constexpr float MAP_POSITION_LIMIT = 1.0e6f;
};
