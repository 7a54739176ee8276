/*
 * Maps node modes to text keys and resolves them, names through CommonExtensions::Localize() and
 * descriptions through the LanguageManager. The two key tables are separate switches with
 * different fallbacks, so a new mode needs a case in both.
 */
#include "content/EnumLocalizationUtil.h"

#include "common/CommonExtensions.h"
#include "common/Constants.h"
#include "content/LanguageManager.h"

std::string_view EnumLocalizationUtil::NodeModeNameKey(NodeModeType nodeMode) {
    switch (nodeMode) {
        case NodeModeType::DEFEND: return Constants::LOC_EN_NODE_MODE_DEF;
        case NodeModeType::ATTACK: return Constants::LOC_EN_NODE_MODE_ATTACK;
        case NodeModeType::SLOWNING: return Constants::LOC_EN_NODE_MODE_SLOW;
        case NodeModeType::SPEED: return Constants::LOC_EN_NODE_MODE_SPEED;
        case NodeModeType::SUICIDE: return Constants::LOC_EN_NODE_MODE_SUICIDE;
        case NodeModeType::REPRODUCTION: return Constants::LOC_EN_NODE_MODE_REPRO;
        case NodeModeType::PARASITE: return Constants::LOC_EN_NODE_MODE_PARASITE;
        case NodeModeType::SECOND_CHANCE: return Constants::LOC_EN_NODE_MODE_SCHANCE;
        // NORMAL ends here as well, although it does have a description key.
        default: return Constants::LOC_DEFAULT_KEY;
    }
}

std::string EnumLocalizationUtil::LocalizeNodeMode(NodeModeType nodeMode) {
    return CommonExtensions::Localize(std::string(NodeModeNameKey(nodeMode)));
}

std::string_view EnumLocalizationUtil::NodeModeDescriptionKey(NodeModeType nodeMode) {
    switch (nodeMode) {
        case NodeModeType::DEFEND: return "EN_NODE_MODE_DEF_DSC";
        case NodeModeType::ATTACK: return "EN_NODE_MODE_ATTACK_DSC";
        case NodeModeType::NORMAL: return "EN_NODE_MODE_NORMAL_DSC";
        case NodeModeType::SLOWNING: return "EN_NODE_MODE_SLOW_DSC";
        case NodeModeType::SPEED: return "EN_NODE_MODE_SPEED_DSC";
        case NodeModeType::SUICIDE: return "EN_NODE_MODE_SUICIDE_DSC";
        case NodeModeType::REPRODUCTION: return "EN_NODE_MODE_REPRO_DSC";
        case NodeModeType::PARASITE: return "EN_NODE_MODE_PARASITE_DSC";
        case NodeModeType::SECOND_CHANCE: return "EN_NODE_MODE_SCHANCE_DSC";
        // An empty key, unlike the name table's default key, tells DescribeNodeMode() that there
        // is nothing to look up.
        default: return {};
    }
}

std::string EnumLocalizationUtil::DescribeNodeMode(NodeModeType nodeMode) {
    const std::string_view key = NodeModeDescriptionKey(nodeMode);
    if (key.empty()) return {};
    LanguageManager* manager = LanguageManager::Instance();
    // Without a manager the key itself is returned: ATTACK gives "EN_NODE_MODE_ATTACK_DSC", so the
    // gap is visible and the caller still gets a string.
    if (manager == nullptr) return std::string(key);
    return manager->GetDescriptionByKey(std::string(key));
}
