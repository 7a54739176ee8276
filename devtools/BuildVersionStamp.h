#pragma once

#include <filesystem>
#include <string_view>

// The build-numbering step: reads the numbering state from the staged settings file (or, on a
// first build, from the committed one), counts this build and writes the staged file again.
// The committed file is never changed, so a build leaves the source tree clean.
class BuildVersionStamp {
public:
    static bool Run(const std::filesystem::path& sourceFile, const std::filesystem::path& stagedFile, bool isDebugBuild,
                    std::string_view todayDateText);
};
