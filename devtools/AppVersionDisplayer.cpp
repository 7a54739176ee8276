/*
 * Composes the version text from the build-version settings and writes it to a label once, in
 * Awake.
 */
#include "devtools/AppVersionDisplayer.h"

#include <fmt/format.h>

#include "common/BuildVersionSettings.h"
#include "engine/core/Debug.h"
#include "engine/widgets/Text.h"

std::string AppVersionDisplayer::GetCurrentAppVersionInfo() {
    const BuildVersionSettings* settings = BuildVersionSettings::Instance();
    if (settings == nullptr) {
        engine::Debug::LogWarning("[AppVersionDisplayer] No build-version settings; the version is unknown");
        // Gives "v. ?".
        return fmt::format("v. {0}", "?");
    }
    return fmt::format("v. {0}", settings->BuildVersion());
}

void AppVersionDisplayer::Awake() {
    // A label set beforehand wins over the one on the same object; with neither, nothing is shown.
    if (versionText == nullptr) versionText = GetComponent<engine::Text>();
    if (versionText != nullptr) versionText->SetText(GetCurrentAppVersionInfo());
}
