#pragma once

#include <string>

#include "flow/PathControllerBase.h"

// The path controller the game uses: "GameSave" in the per-application writable folder.
class AndroidPathController : public PathControllerBase {
public:
    std::string GetDataPath() override;
};
