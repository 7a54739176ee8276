#pragma once

#include <vector>

#include "devtools/CheatInfo.h"
#include "ui/cheats/KAPUIBases.h"

// What the menu shows: the cheats manager's categories.
class CheatsMenuModel : public KAPUIModel {
public:
    // None when there is no cheats manager.
    const std::vector<CheatCategory>* GetCategories() const;
};
