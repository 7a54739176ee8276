#pragma once

#include <string_view>

namespace engine {

// Facts about the application build itself. The version is the project version of the build
// ("0.1"); it changes only with a release, unlike the build number of the build-version asset,
// which every build counts up.
class AppInfo {
public:
    static std::string_view Version();
};

}  // namespace engine
