#pragma once

#include <string>
#include <string_view>

#include "common/NodeModeType.h"

// Display texts of the game's enumerations.
class EnumLocalizationUtil {
public:
    // The mode's name in the current language; modes without a name of their own (DEFAULT,
    // NORMAL, unknown values) give the text of "EMPTY KEY!".
    static std::string LocalizeNodeMode(NodeModeType nodeMode);
    static std::string_view NodeModeNameKey(NodeModeType nodeMode);

    // The one-line description of every selectable mode, NORMAL included ("" for others).
    static std::string DescribeNodeMode(NodeModeType nodeMode);
    static std::string_view NodeModeDescriptionKey(NodeModeType nodeMode);
};
