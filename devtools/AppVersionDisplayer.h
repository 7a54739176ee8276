#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
}

// Shows the build's version, "v. <version>", on its label when it is created.
class AppVersionDisplayer : public engine::Behaviour {
public:
    engine::Text* versionText = nullptr;

    static std::string GetCurrentAppVersionInfo();

protected:
    void Awake() override;
};
